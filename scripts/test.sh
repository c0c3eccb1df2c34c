#!/usr/bin/env bash
# The test command: installs what is missing on a fresh Debian machine,
# builds the native, sanitizer and Windows presets, and runs every test:
# the unit and end-to-end tests natively and under ASan+UBSan, the release
# zip (built twice by scripts/release.sh), then the Windows suite under
# Wine, which also runs the zipped k726.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc)
for preset in native sanitize; do
  echo "== build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
for preset in native sanitize; do
  echo "== test $preset"
  ctest --preset "$preset" -j "$jobs" || status=1
done

echo "== release"
bash tests/release/check.sh || status=1
release_exe=$(ls build/release-check/unpacked/k726-*/k726.exe 2>/dev/null | head -n 1 || true)

echo "== windows"
K726_RELEASE_EXE=${release_exe:+$PWD/$release_exe} bash scripts/test-windows.sh || status=1

exit "$status"

#!/usr/bin/env bash
# The test command: installs what is missing, builds the native, sanitizer
# and Windows presets, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc)
for preset in native sanitize; do
  echo "== build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

echo "== build windows (cross)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

for preset in native sanitize; do
  echo "== test $preset"
  ctest --preset "$preset" -j "$jobs"
done

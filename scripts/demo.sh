#!/usr/bin/env bash
# The demo: sets up what is missing, builds k726, copies it into a scratch
# folder with an example exchange file as JWC_TEMP.TXT, runs one mode and
# prints the answer the host would read back.
#
#   bash scripts/demo.sh [EXAMPLE [ARGUMENTS...]]
#
# EXAMPLE defaults to examples/line-and-points.txt and ARGUMENTS to /R6 (a
# line through the second indicated point, perpendicular to the selected
# line). Set K726_DEMO_KEEP=1 to keep the scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."

example=${1:-examples/line-and-points.txt}
shift || true
if [ $# -eq 0 ]; then
  set -- /R6
fi
if [ ! -f "$example" ]; then
  echo "demo: no such example file: $example" >&2
  exit 2
fi

bash scripts/deps.sh native

echo "== build"
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DK726_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target k726 >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-demo.XXXXXX")
if [ "${K726_DEMO_KEEP:-0}" != 1 ]; then
  trap 'rm -rf "$scratch"' EXIT
fi
cp build/demo/app/k726 "$scratch/k726"
cp "$example" "$scratch/JWC_TEMP.TXT"

# Shows a file as text: without its UTF-8 mark, without CRs; Shift_JIS
# bytes are shown as they are.
show() { sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$1" | sed 's/^/    /'; }

echo "== host file ($example)"
show "$scratch/JWC_TEMP.TXT"
echo "== run: k726 $*"
"$scratch/k726" "$@"
echo "== answer (JWC_TEMP.TXT)"
show "$scratch/JWC_TEMP.TXT"
echo "== settings file (k726.dat, one value per line)"
sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$scratch/k726.dat" | paste -sd' '
if [ "${K726_DEMO_KEEP:-0}" = 1 ]; then
  echo "== scratch folder kept: $scratch"
fi

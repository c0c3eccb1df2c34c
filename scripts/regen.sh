#!/usr/bin/env bash
# Everything derived, made again in the one order that holds: the pages of
# docs/modes.json (scripts/gen-docs.py: the guides, docs/modes.md, the
# README's mode table, the --help lines app/Usage*.inc and
# tests/app/DocModes.h), the native k726 and k726-sim built from them, the
# gallery's pictures docs/img/modes/*.svg (scripts/gallery.sh), the picture
# sheets docs/modes-*.html that inline those pictures (gen-docs.py again),
# and the code page 932 table (scripts/gen-cp932.py).
#
#   bash scripts/regen.sh             rewrite every derived file
#   bash scripts/regen.sh --expected  the same, then the expected files of
#                                     every end-to-end and window case from
#                                     what the native program does now
#                                     (K726_UPDATE_EXPECTED=1); review the
#                                     diff as code
#   bash scripts/regen.sh --check     change nothing; non-zero when a
#                                     derived file is stale
#
# The window cases' expected files as the real window under Wine leaves
# them: K726_UPDATE_EXPECTED=1 bash scripts/test-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=write
case "${1:-}" in
"") ;;
--expected) mode=expected ;;
--check) mode=check ;;
*)
  sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
  ;;
esac

build() {
  bash scripts/deps.sh native
  cmake --preset native >/dev/null
  cmake --build --preset native -j8 --target "$@" >/dev/null
}
sim=$PWD/build/native/sim/k726-sim

if [ "$mode" = check ]; then
  build k726-sim
  status=0
  python3 scripts/gen-docs.py --check || status=1
  bash scripts/gallery.sh --check "$sim" || status=1
  python3 scripts/gen-cp932.py --check || status=1
  exit "$status"
fi

python3 scripts/gen-docs.py
python3 scripts/gen-cp932.py
build k726 k726-sim
bash scripts/gallery.sh "$sim"
# The sheets inline the pictures just drawn.
python3 scripts/gen-docs.py

if [ "$mode" = expected ]; then
  cmake --build --preset native -j8 >/dev/null
  K726_UPDATE_EXPECTED=1 ctest --preset native -j8 -R '^(e2e|sim\.window)\.' >/dev/null || true
  git status --short -- tests/e2e/cases tests/win
fi

#!/usr/bin/env bash
# End-to-end run of one case: copies the program into a fresh scratch folder
# with the case's inputs, runs it there and compares the answer file and the
# settings file byte for byte with the case's expected files.
#
#   run_case.sh PROGRAM CASE_DIR [LAUNCHER...]
#
# A case folder holds:
#   args              the command-line arguments, one per line (may be empty)
#   JWC_TEMP.TXT      the host's exchange file (optional)
#   k726.dat          the settings file (optional); it is copied under the
#                     program's base name, so k726.exe finds it as k726.dat
#   expected/JWC_TEMP.TXT, expected/k726.dat.lines (or expected/k726.dat)
#                     what the folder must hold afterwards: the answer, and
#                     the settings file as its lines that differ from the
#                     defaults (see tests/support/cases.sh); a missing
#                     expected file means that file must not exist
#   twin              (optional) the name of a window case under
#                     tests/win/window whose expected answer this case's
#                     must equal: a run without the window that answers as
#                     the window does after the same typing
# LAUNCHER is an optional command prefix, e.g. "wine" for k726.exe.
# K726_UPDATE_EXPECTED=1 writes the expected files from this run instead.
set -euo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# shellcheck source=tests/support/cases.sh
. "$(dirname "$0")/../support/cases.sh"

if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM CASE_DIR [LAUNCHER...]" >&2
  exit 2
fi
prog=$1
case_dir=$2
shift 2

name=$(basename "$prog")
base=${name%.*}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-e2e.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/k726-cwd.XXXXXX")
trap 'rm -rf "$scratch" "$elsewhere"' EXIT

cp "$prog" "$scratch/$name"
[ -f "$case_dir/JWC_TEMP.TXT" ] && cp "$case_dir/JWC_TEMP.TXT" "$scratch/JWC_TEMP.TXT"
[ -f "$case_dir/k726.dat" ] && cp "$case_dir/k726.dat" "$scratch/$base.dat"

k726_read_args "$case_dir/args"

# Run from another folder: the program must find its files beside itself.
status=0
(cd "$elsewhere" && "$@" "$scratch/$name" ${args[@]+"${args[@]}"}) || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: $name exited with status $status" >&2
  exit 1
fi

k726_check_answer "$case_dir" "$scratch/JWC_TEMP.TXT" "JWC_TEMP.TXT" || fail "JWC_TEMP.TXT"
k726_check_settings "$case_dir" "$scratch/$base.dat" "$base.dat" || fail "$base.dat"
if [ -f "$case_dir/twin" ]; then
  twin=$(dirname "$0")/../win/window/$(tr -d '\r\n' <"$case_dir/twin")
  k726_compare "$twin/expected/JWC_TEMP.TXT" "$case_dir/expected/JWC_TEMP.TXT" \
    "the expected answer of the window's twin" || fail "twin's answer"
fi

# Nothing else may be left behind (temporary files of the atomic writes).
for f in "$scratch"/* "$scratch"/.[!.]*; do
  [ -e "$f" ] || continue
  case "$(basename "$f")" in
  "$name" | JWC_TEMP.TXT | "$base.dat") ;;
  *)
    fail "left behind: $(basename "$f")"
    ;;
  esac
done

verdict

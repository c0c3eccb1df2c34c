#!/usr/bin/env bash
# The scripted twin of a window case: runs k726-sim with the case's "sim"
# actions on a scratch copy of the case's inputs and compares the answer
# and the settings file with the same expected files that the Windows
# suite checks after driving the real window with the case's keys.
#
#   window_case.sh K726_SIM CASE_DIR
set -euo pipefail
sim=$1
case_dir=$2

read_lines() { # file -> the array "lines", one element per line
  lines=()
  [ -f "$1" ] || return 0
  while IFS= read -r line || [ -n "$line" ]; do
    lines+=("${line%$'\r'}")
  done <"$1"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-simcase.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
[ -f "$case_dir/JWC_TEMP.TXT" ] && cp "$case_dir/JWC_TEMP.TXT" "$scratch/"
[ -f "$case_dir/k726.dat" ] && cp "$case_dir/k726.dat" "$scratch/"

read_lines "$case_dir/sim"
actions=(${lines[@]+"${lines[@]}"})
read_lines "$case_dir/args"
"$sim" --dir "$scratch" ${actions[@]+"${actions[@]}"} -- ${lines[@]+"${lines[@]}"}

fail=0
for f in JWC_TEMP.TXT k726.dat; do
  if [ ! -e "$case_dir/expected/$f" ]; then
    if [ -e "$scratch/$f" ] && ! cmp -s "$scratch/$f" "$case_dir/$f"; then
      echo "FAIL: $f was written but should not be" >&2
      fail=1
    fi
  elif ! cmp -s "$case_dir/expected/$f" "$scratch/$f"; then
    echo "FAIL: $f differs from $case_dir/expected/$f" >&2
    diff -u --text "$case_dir/expected/$f" "$scratch/$f" | head -40 >&2 || true
    fail=1
  fi
done
exit "$fail"

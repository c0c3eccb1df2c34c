#!/usr/bin/env bash
# The scripted twin of a window case: runs k726-sim with the case's "sim"
# actions on a scratch copy of the case's inputs and compares the answer
# and the settings file with the same expected files that the Windows
# suite checks after driving the real window with the case's keys, and,
# when the case has an "opens" file, the simulator's report of the window
# as it opens, and with a "says" file, what it says after that (the reading
# line's texts and the refused OKs).
#
#   window_case.sh K726_SIM CASE_DIR
set -euo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
sim=$1
case_dir=$2

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/cases.sh
. "$here/../support/cases.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-simcase.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
[ -f "$case_dir/JWC_TEMP.TXT" ] && cp "$case_dir/JWC_TEMP.TXT" "$scratch/"
[ -f "$case_dir/k726.dat" ] && cp "$case_dir/k726.dat" "$scratch/"

k726_read_args "$case_dir/sim"
actions=(${args[@]+"${args[@]}"})
k726_read_args "$case_dir/args"
"$sim" --dir "$scratch" ${actions[@]+"${actions[@]}"} -- ${args[@]+"${args[@]}"} >"$scratch/stdout"

# Where the window opens: its page in front and the control with the focus.
if [ -f "$case_dir/opens" ]; then
  if ! diff -u "$case_dir/opens" <(head -n 1 "$scratch/stdout"); then
    fail "the window opens otherwise"
  fi
fi
if [ -f "$case_dir/says" ]; then
  if ! diff -u "$case_dir/says" <(tail -n +2 "$scratch/stdout"); then
    fail "the window says otherwise"
  fi
fi
k726_check_answer "$case_dir" "$scratch/JWC_TEMP.TXT" "JWC_TEMP.TXT" || fail "JWC_TEMP.TXT"
k726_check_settings "$case_dir" "$scratch/k726.dat" "k726.dat" || fail "k726.dat"
verdict

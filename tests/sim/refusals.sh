#!/usr/bin/env bash
# Actions that cannot apply are refused before the run: a message on
# stderr, exit status 2, and the folder exactly as it was (same files, same
# bytes, same times).
#
#   refusals.sh K726_SIM
set -uo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
sim=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
host=$here/../win/window/r14_values_and_enter/JWC_TEMP.TXT
dat=$here/../win/window/settings_changed_and_ok/k726.dat

scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-refusals.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Names, sizes, times and bytes of what a folder holds, itself included.
snapshot() {
  (cd "$1" && stat -c '%n %s %y' . ./* ./.[!.]* 2>/dev/null; md5sum ./*)
}

# expected message part | k726-sim arguments (after --dir DIR)
while IFS='|' read -r expect args; do
  [ -z "$expect" ] && continue
  dir=$scratch/case
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$host" "$dir/JWC_TEMP.TXT"
  cp "$dat" "$dir/k726.dat"
  touch -d '2001-02-03 04:05:06' "$dir"/*
  before=$(snapshot "$dir")
  # shellcheck disable=SC2086 # the table's arguments are words
  "$sim" --dir "$dir" $args >"$scratch/out" 2>"$scratch/err"
  status=$?
  after=$(snapshot "$dir")
  msg=$(cat "$scratch/err")
  if [ "$status" -ne 2 ]; then
    fail "[$args]: exit status $status, not 2 ($msg)"
  elif ! grep -qF -- "$expect" "$scratch/err"; then
    fail "[$args]: stderr '$msg' lacks '$expect'"
  elif [ "$before" != "$after" ]; then
    fail "[$args]: the folder changed"
    diff <(echo "$before") <(echo "$after")
  else
    pass "[$args]: $msg"
  fi
done <<'TABLE'
edit box 2 is hidden|--edit 2=5 --ok -- /R11
edit box 1 is on page 作図(&1), which a settings run does not show|--edit 1=5 --ok
edit box 4 is on page 注記(&3), which this run does not show|--edit 4=1 -- /R10
there are edit boxes 1 to 6|--edit 7=1 -- /C17
combo box 1 has 17 items|--choose 1=17 --ok
combo box 3 has 51 items|--page 2 --choose 3=51 -- /R12
there are combo boxes 1 to 3|--choose 4=0
there are pages 1 to 2|--page 3 -- /R12
the index is a whole number|--choose 1=-1
no window is open any more|--cancel --ok -- /R12
no window is open any more|--edit 1=10 --edit 2=5 --edit 3=2 --ok --edit 1=20 -- /R14
no window is open any more|--ok --close
this run shows no window|--ok -- /R1
this run shows no window|--width 10 -- /R99
unknown option --frobnicate|--frobnicate -- /R12
unknown option --ok=1|--ok=1 -- /R12
--edit needs N=TEXT|--edit
the focus is on ComboBox1, which takes no typed text|--type 5
the focus is on PageControl1, which takes no typed text|--page 2 --page 1 --type 5 -- /R12
--type needs a text|--type
TABLE

# A temporary folder that takes no bytes (a file size limit of 0, its signal
# ignored so that writes fail instead): the trial cannot copy the files, and
# the run is refused before the folder is touched.
dir=$scratch/full
mkdir -p "$dir"
cp "$host" "$dir/JWC_TEMP.TXT"
cp "$dat" "$dir/k726.dat"
touch -d '2001-02-03 04:05:06' "$dir"/*
before=$(snapshot "$dir")
status=0
# stderr through a pipe, which the limit does not bind.
msg=$( (trap '' XFSZ && ulimit -f 0 && "$sim" --dir "$dir" --ok -- /R12) \
  2>&1 >/dev/null) || status=$?
after=$(snapshot "$dir")
if [ "$status" -ne 2 ] || [[ $msg != *"cannot copy"* ]] ||
  [ "$before" != "$after" ]; then
  fail "[full temporary folder]: status $status, $msg"
  diff <(echo "$before") <(echo "$after")
else
  pass "[full temporary folder]: $msg"
fi

# --help prints every action and runs nothing, wherever it stands.
for args in "--help" "--ok --help -- /R12"; do
  # shellcheck disable=SC2086
  if out=$(cd "$scratch" && "$sim" $args) && [ ! -e "$scratch/k726.dat" ] &&
    grep -qF -- '--choose N=INDEX' <<<"$out" && grep -qF -- '--view HOSTFILE' <<<"$out"; then
    pass "[$args]: usage"
  else
    fail "[$args]: no usage, or a file was written"
  fi
done
verdict

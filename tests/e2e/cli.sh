#!/usr/bin/env bash
# What the Linux executable says: --help, -h and --version print, exit 0 and
# touch no file; a file it cannot write is named on stderr with the reason
# and makes the exit status 1; a missing exchange file, a switch that names
# no mode and a line mode without a selected line are notes on stderr and
# the run goes on.
#
#   cli.sh PROGRAM VERSION
set -uo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM VERSION" >&2
  exit 2
fi
prog=$1
version=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
host=$root/examples/line-and-points.txt
work=$(mktemp -d "${TMPDIR:-/tmp}/k726-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT

# fresh NAME: a folder with a copy of the program, as $dir. run ARGS...:
# runs it from elsewhere and leaves $status, $out and $err.
fresh() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$prog" "$dir/k726"
}
run() {
  (cd "$work" && "$dir/k726" "$@" >"$dir.out" 2>"$dir.err")
  status=$?
  out=$(cat "$dir.out")
  err=$(cat "$dir.err")
}
# The folder's names and bytes, to see that nothing was touched.
snapshot() { (cd "$dir" && find . -printf '%p %s %T@\n' | sort && sha256sum ./*); }

# --- printing options: exit 0, stdout only, no file touched ------------------
for option in --help -h --version; do
  fresh "opt$option"
  cp "$host" "$dir/JWC_TEMP.TXT"
  printf '\xEF\xBB\xBF10\r\n20\r\n' >"$dir/k726.dat"
  before=$(snapshot)
  run "$option" /R1
  [ "$status" -eq 0 ] || fail "$option exits with $status"
  [ -z "$err" ] || fail "$option writes to stderr: $err"
  [ "$(snapshot)" = "$before" ] || fail "$option touched a file"
  case "$option" in
  --version)
    [ "$out" = "k726 $version" ] || fail "--version prints '$out'" ;;
  *)
    grep -q '^Usage: k726 ' <<<"$out" || fail "$option prints no usage"
    # Every mode on a line of its own, and where the files are.
    for sw in /R1 /R9 /R10 /R15 /QR10 /QR15 /QC5; do
      grep -qE "^  $sw( |$)" <<<"$out" || fail "$option lists no $sw"
    done
    grep -qE '^  /R11 .*ellipses' <<<"$out" || fail "$option: /R11 names no ellipses"
    grep -qF "$dir/JWC_TEMP.TXT" <<<"$out" || fail "$option names no exchange file"
    grep -qF "$dir/k726.dat" <<<"$out" || fail "$option names no settings file" ;;
  esac
done

# Without a file beside it, --help writes none either.
fresh help-alone
run --help
[ "$(ls "$dir")" = k726 ] || fail "--help left files: $(ls "$dir")"

# --- an ordinary run says nothing ---------------------------------------------
fresh quiet
cp "$host" "$dir/JWC_TEMP.TXT"
run /R6
[ "$status" -eq 0 ] && [ -z "$err$out" ] || fail "/R6 run: status $status, output '$out$err'"
run /QR15 910 5
[ "$status" -eq 0 ] && [ -z "$err$out" ] || fail "/QR15 run: status $status, output '$out$err'"

# --- a refused quiet argument or angle: why, exit 0, the frame alone ---------
# The frame alone is what a switch that names no mode answers on that file.
while IFS='|' read -r file args note; do
  fresh "frame-$file"
  cp "$root/examples/$file" "$dir/JWC_TEMP.TXT"
  run /R16
  frame=$(sha256sum <"$dir/JWC_TEMP.TXT")
  fresh "refused-${args%% *}"
  cp "$root/examples/$file" "$dir/JWC_TEMP.TXT"
  read -ra words <<<"$args"
  run "${words[@]}"
  [ "$status" -eq 0 ] || fail "$args: exit $status"
  [ "$err" = "k726: $note" ] || fail "$args: stderr '$err'"
  [ "$(sha256sum <"$dir/JWC_TEMP.TXT")" = "$frame" ] || fail "$args: more than the frame"
done <<'EOF'
line-and-points.txt|/QC6 910 455|/QC6: 値2「455」（両　側）：0 か 1 を入力してください
line-and-points.txt|/QC8 x|/QC8: 値1「x」（分割数）：2～10000 の整数を入力してください
line-and-points.txt|/QC9 3@ 910 0|/QC9: 値1「3@」（Ｘスパン）：「3@」の後に長さがありません
line-and-points.txt|/QR12 1e3|/QR12: 値1「1e3」（開始半径）：指数表記（1e3）は使えません
line-and-points.txt|/R4 abc|/R4: 値1「abc」（角度）：「a」は使えません
line-and-points.txt|/R7 1e3|/R7: 値1「1e3」（角度）：指数表記（1e3）は使えません
circles-and-arcs.txt|/QR14 30 10 2|/QR14: この選択と値では作図できません
EOF

# Without an argument the exchange file is not needed: no note.
fresh settings-run
run
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "settings run: status $status, stderr '$err'"

# --- a switch that names no mode, a line mode without a line: a note ---------
# The files are those of the end-to-end case (what k726.exe leaves too), the
# exit status 0; stderr says why nothing was drawn.
while IFS='|' read -r case note; do
  err_file=$work/$case.err
  if ! K726_ERR=$err_file bash "$root/tests/e2e/run_case.sh" "$prog" "$root/tests/e2e/cases/$case" \
    bash -c 'exec "$@" 2>"$K726_ERR"' capture >"$work/$case.log" 2>&1; then
    fail "$case: $(cat "$work/$case.log")"
  fi
  [ "$(cat "$err_file")" = "k726: $note" ] || fail "$case: stderr '$(cat "$err_file")'"
done <<'EOF'
switch_above_15|/R16 names no mode: nothing drawn (k726 --help lists the modes)
switch_lower_case|/r1 names no mode: nothing drawn (k726 --help lists the modes)
switch_without_slash|R1 names no mode: nothing drawn (k726 --help lists the modes)
r5_no_selected_line|/R5 draws from a selected line and none was selected: nothing drawn
quiet_r12_invalid_value_draws_only_the_frame|/QR12: 値2「0」（半径増分）：0 以外の値を入力してください
EOF

# An immediate mode that reads an indicated point the host did not send takes
# (0, 0) for it, as the host's file would have it; a note says so, and the
# run draws as before. A mode that reads no such point says nothing.
while IFS='|' read -r drop args note; do
  fresh "missing-hp$drop-${args#/}"
  grep -v "^hp$drop " "$host" >"$dir/JWC_TEMP.TXT"
  run "$args"
  [ "$status" -eq 0 ] || fail "$args without hp$drop: exit $status"
  [ "$err" = "$note" ] || fail "$args without hp$drop: stderr '$err'"
  grep -qE '^-?[0-9]' "$dir/JWC_TEMP.TXT" || fail "$args without hp$drop: nothing drawn"
done <<'EOF'
2|/R1|k726: /R1 reads indicated point 2, which the host did not send: (0, 0) taken in its place
1|/R2|k726: /R2 reads indicated point 1, which the host did not send: (0, 0) taken in its place
2|/R6|k726: /R6 reads indicated point 2, which the host did not send: (0, 0) taken in its place
1|/R6|
EOF

# A mistyped option is a switch like any other: the same answer as "/R16".
fresh unknown-option
cp "$host" "$dir/JWC_TEMP.TXT"
run --verison
[ "$status" -eq 0 ] || fail "--verison exits with $status"
grep -qFx "k726: --verison names no mode: nothing drawn (k726 --help lists the modes)" <<<"$err" ||
  fail "--verison: stderr '$err'"
answer=$(sha256sum <"$dir/JWC_TEMP.TXT")
cp "$host" "$dir/JWC_TEMP.TXT"
run /R16
[ "$(sha256sum <"$dir/JWC_TEMP.TXT")" = "$answer" ] || fail "--verison answers unlike /R16"

# --- no exchange file: a note, and the run goes on ----------------------------
fresh no-host
run /R1
[ "$status" -eq 0 ] || fail "missing exchange file: exit $status"
grep -qF "k726: no readable $dir/JWC_TEMP.TXT" <<<"$err" || fail "missing exchange file: stderr '$err'"
[ -f "$dir/JWC_TEMP.TXT" ] && [ -f "$dir/k726.dat" ] || fail "missing exchange file: no answer or settings"

# --- files that cannot be written: which and why, exit 1 ---------------------
# A folder in a file's place cannot be replaced (also for root).
fresh answer-blocked
mkdir -p "$dir/JWC_TEMP.TXT/keep"
run /R1
[ "$status" -eq 1 ] || fail "answer blocked: exit $status"
grep -qE "^k726: cannot write $dir/JWC_TEMP.TXT: .+" <<<"$err" || fail "answer blocked: stderr '$err'"
grep -q 'k726.dat' <<<"$err" && fail "answer blocked: the settings file was reported too"
[ -d "$dir/JWC_TEMP.TXT/keep" ] && [ -f "$dir/k726.dat" ] || fail "answer blocked: files changed"

fresh settings-blocked
cp "$host" "$dir/JWC_TEMP.TXT"
mkdir -p "$dir/k726.dat/keep"
run /R8
[ "$status" -eq 1 ] || fail "settings blocked: exit $status"
[ "$err" = "k726: cannot write $dir/k726.dat: Is a directory" ] || fail "settings blocked: stderr '$err'"
# The answer is written all the same.
cmp -s "$host" "$dir/JWC_TEMP.TXT" && fail "settings blocked: no answer"
[ -d "$dir/k726.dat/keep" ] || fail "settings blocked: the folder was disturbed"
left=$(ls -A "$dir" | tr '\n' ' ')
[ "$left" = "JWC_TEMP.TXT k726 k726.dat " ] || fail "settings blocked: left behind: $left"

# --- started through a symbolic link: the link's folder is the program's ----
# The host writes its file beside the path it starts; the program elsewhere
# is not asked. Started by its own path, the program answers in its folder.
mkdir -p "$work/real" "$work/linked"
cp "$prog" "$work/real/k726"
ln -s "$work/real/k726" "$work/linked/k726"
for how in absolute relative path own; do
  for d in real linked; do
    cp "$host" "$work/$d/JWC_TEMP.TXT"
    rm -f "$work/$d/k726.dat"
  done
  answered=linked
  case $how in
  absolute) (cd "$work" && "$work/linked/k726" /R9 2>"$work/link.err") ;;
  relative) (cd "$work/linked" && ./k726 /R9 2>"$work/link.err") ;;
  path) (cd "$work" && PATH="$work/linked:$PATH" k726 /R9 2>"$work/link.err") ;;
  own)
    answered=real
    (cd "$work" && "$work/real/k726" /R9 2>"$work/link.err")
    ;;
  esac
  status=$?
  other=real
  [ "$answered" = real ] && other=linked
  [ "$status" -eq 0 ] || fail "link, $how: exit $status: $(cat "$work/link.err")"
  cmp -s "$host" "$work/$answered/JWC_TEMP.TXT" && fail "link, $how: $answered not answered"
  [ -f "$work/$answered/k726.dat" ] || fail "link, $how: no settings file in $answered"
  cmp -s "$host" "$work/$other/JWC_TEMP.TXT" || fail "link, $how: $other's file was answered"
  [ -e "$work/$other/k726.dat" ] && fail "link, $how: a settings file in $other"
done

verdict

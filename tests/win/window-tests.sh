#!/usr/bin/env bash
# tests/win/window-tests.sh - The real window of k726.exe under Wine,
# driven by the keyboard through xdotool.
#
#   window-tests.sh K726_EXE
#
# Needs DISPLAY, WINEPREFIX (with a running wineserver), K726_SHOTS (folder
# for screenshots), K726_PROBE (probe.exe) and K726_WORK (scratch space).
# K726_DPI (default 96) is the pixel density Wine was set to: places and
# sizes are expected scaled from 96 to it, and the names of the results
# other than at 96 say the density. The runs at other densities compare
# the font's height with the one recorded in K726_WORK by the run at 96.
# Prints one line "RESULT PASS|FAIL name" per test.
#
# A keyboard case is a folder under window/ holding
#   args            command-line arguments, one per line (may be empty)
#   JWC_TEMP.TXT    the host's file (optional), k726.dat (optional)
#   keys            actions, one per line (see k726_action in lib.sh)
#   expected/       JWC_TEMP.TXT and the settings file as they must be
#                   afterwards (the settings as k726.dat.lines, its lines
#                   that differ from the defaults; see tests/support/cases.sh)
#   sim             (optional) the same input as k726-sim actions, one
#                   argument per line: the native tests run it through the
#                   simulator against the same expected files
#   opens           (optional) the line the simulator reports as the window
#                   opens: its page in front and the control with the focus
#   says            (optional) what the simulator says after that line: the
#                   reading line at each --read-line, the refused OKs; the
#                   keys check the same with "reads" and "selected"
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/win/lib.sh
. "$here/lib.sh"

exe=$1
result() {
  if [ "$K726_DPI" = 96 ]; then
    echo "RESULT $1 $2"
  else
    echo "RESULT $1 $2 at $K726_DPI DPI"
  fi
}
px() { k726_px "$1"; }

# A fresh folder with a Japanese name per run, holding the program and
# the case's inputs.
new_folder() {
  local dir
  dir=$(mktemp -d "$K726_WORK/窓のテスト.XXXXXX")
  cp "$exe" "$dir/k726.exe"
  echo "$dir"
}

# Starts k726.exe of folder $1 there with the arguments after $2 (its
# process in pid) and waits for its window (its X id in id); without a
# window the test named $2 fails and the status is 1.
open_window() {
  local dir=$1 name=$2
  shift 2
  (cd "$dir" && exec wine "$dir/k726.exe" "$@") &
  pid=$!
  if ! id=$(k726_wait_window 30); then
    echo "$name: no window" >&2
    kill "$pid" 2>/dev/null
    result FAIL "$name"
    return 1
  fi
}

run_keys_case() {
  local case_dir=$1 name dir pid id ok=1 verb rest
  name=$(basename "$case_dir")
  dir=$(new_folder)
  [ -f "$case_dir/JWC_TEMP.TXT" ] && cp "$case_dir/JWC_TEMP.TXT" "$dir/"
  [ -f "$case_dir/k726.dat" ] && cp "$case_dir/k726.dat" "$dir/"
  k726_read_args "$case_dir/args"
  open_window "$dir" "window $name" ${args[@]+"${args[@]}"} || return
  k726_focus "$id"
  while IFS= read -r line || [ -n "$line" ]; do
    verb=${line%% *}
    rest=""
    [ "$verb" != "$line" ] && rest=${line#* }
    if ! k726_action "$id" "$verb" "$rest"; then
      echo "$name: action failed: $line" >&2
      ok=0
      break
    fi
  done <"$case_dir/keys"
  if ! k726_wait_exit "$pid" 20; then
    echo "$name: the window did not close" >&2
    kill "$pid" 2>/dev/null
    ok=0
  fi
  wait "$pid" 2>/dev/null
  k726_check_answer "$case_dir" "$dir/JWC_TEMP.TXT" "$name: JWC_TEMP.TXT" || ok=0
  k726_check_settings "$case_dir" "$dir/k726.dat" "$name: k726.dat" || ok=0
  if [ "$ok" = 1 ]; then result PASS "window $name"; else result FAIL "window $name"; fi
}

# The frame and the places as Windows reports them, the client
# size and title as X sees them, and a screenshot of each page.
run_geometry() {
  local dir pid id probe ok=1 line
  dir=$(new_folder)
  cp "$here/window/r10_values_and_enter/JWC_TEMP.TXT" "$dir/"
  printf '\xEF\xBB\xBF120\r\n80\r\n' >"$dir/k726.dat"
  open_window "$dir" "window geometry" /R10 || return
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 | tr -d '\r')
  echo "$probe"
  # Every place and size from its value at 96 DPI; the position is in
  # screen pixels at every density.
  local w h bottom
  w=$(px 271) h=$(px 178) bottom=$(px 41)
  for line in "title=$K726_TITLE" "client=${w}x$h" "style caption sysmenu minimizebox" \
    "window=120,80" "iconic=0" \
    "ctl Button $(px 4) $(px 4) $(px 85) $(px 35) ＯＫ (&Y)" \
    "ctl Button $(px 100) $(px 4) $(px 130) $(px 35) キャンセル (&N)" \
    "ctl Edit $(px 112) $(px 4) $(px 137) $(px 24) " "ctl Edit $(px 112) $(px 28) $(px 137) $(px 24) " \
    "ctl Edit $(px 112) $(px 52) $(px 137) $(px 24) " \
    "ctl Static $(px 8) $(px 8) $(px 100) $(px 16) 半　径" "tabs=2" \
    "ctl Static $(px 8) $(px 78) $(px 251) $(px 27) "; do
    if ! grep -qxF -- "$line" <<<"$probe"; then
      echo "geometry: expected the line '$line'" >&2
      ok=0
    fi
  done
  # Panel along the bottom, the page control above it.
  grep -qxF "ctl k726.Container 0 $((h - bottom)) $w $bottom " <<<"$probe" || { echo "geometry: panel" >&2; ok=0; }
  grep -qxF "ctl SysTabControl32 0 0 $w $((h - bottom)) " <<<"$probe" || { echo "geometry: page control" >&2; ok=0; }
  if [ "$ok" = 1 ]; then result PASS "window frame and places"; else result FAIL "window frame and places"; fi

  # The font: a list item is as high as the font's characters; it scales
  # with the density (within the pixel that the font's own rounding takes).
  local item item96
  item=$(sed -n 's/^itemheight=//p' <<<"$probe")
  if [ "$K726_DPI" = 96 ]; then
    echo "$item" >"$K726_WORK/itemheight-96"
  else
    item96=$(cat "$K726_WORK/itemheight-96" 2>/dev/null)
    local want=$(((${item96:-0} * K726_DPI + 48) / 96))
    echo "font: list item $item px high, $item96 at 96 DPI, $want expected"
    if [ -n "$item" ] && [ -n "$item96" ] && [ "$item" -ge $((want - 1)) ] && [ "$item" -le $((want + 1)) ]; then
      result PASS "window font height scales"
    else
      result FAIL "window font height scales"
    fi
  fi

  local info
  info=$(xwininfo -id "$id")
  echo "$info" | grep -E 'xwininfo|Width|Height'
  if grep -q "\"$K726_TITLE\"" <<<"$info" && grep -qE "Width: $w\$" <<<"$info" &&
    grep -qE "Height: $h\$" <<<"$info"; then
    result PASS "window client ${w}x$h and title (xwininfo)"
  else
    result FAIL "window client ${w}x$h and title (xwininfo)"
  fi

  k726_focus "$id"
  k726_action "$id" shot page1
  k726_action "$id" key alt+2
  k726_action "$id" shot page2
  k726_action "$id" key Escape
  if k726_wait_exit "$pid" 20; then
    result PASS "window closes on Esc"
  else
    kill "$pid" 2>/dev/null
    result FAIL "window closes on Esc"
  fi
  wait "$pid" 2>/dev/null
}

# Moved to a monitor of another density (the message the system sends
# then): the window lays itself out again at 144 DPI from the values at 96,
# keeps its place, and comes back to the same pixels at 96.
run_dpi_changed() {
  local dir pid id probe ok=1 line
  dir=$(new_folder)
  cp "$here/window/r10_values_and_enter/JWC_TEMP.TXT" "$dir/"
  printf '\xEF\xBB\xBF120\r\n80\r\n' >"$dir/k726.dat"
  open_window "$dir" "window lays itself out again when the density changes" /R10 || return
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 dpi:144 dpi:96 | tr -d '\r')
  grep -A12 '^after' <<<"$probe"
  local at144 at96
  at144=$(sed -n '/^after dpi:144/,/^after dpi:96/p' <<<"$probe")
  at96=$(sed -n '/^after dpi:96/,$p' <<<"$probe")
  for line in "after dpi:144: client=407x267 window=120,80" "ctl Edit 168 6 206 36 " \
    "ctl Button 150 6 195 53 キャンセル (&N)" "ctl k726.Container 0 205 407 62 " \
    "ctl Static 12 117 377 41 "; do
    grep -qxF -- "$line" <<<"$at144" || { echo "dpi changed: expected '$line' at 144" >&2; ok=0; }
  done
  for line in "after dpi:96: client=271x178 window=120,80" "ctl Edit 112 4 137 24 " \
    "ctl Button 100 4 130 35 キャンセル (&N)" "ctl k726.Container 0 137 271 41 " \
    "ctl Static 8 78 251 27 "; do
    grep -qxF -- "$line" <<<"$at96" || { echo "dpi changed: expected '$line' back at 96" >&2; ok=0; }
  done
  k726_focus "$id"
  xdotool key Escape
  k726_wait_exit "$pid" 20 || { kill "$pid" 2>/dev/null; ok=0; }
  wait "$pid" 2>/dev/null
  if [ "$ok" = 1 ]; then
    result PASS "window lays itself out again when the density changes"
  else
    result FAIL "window lays itself out again when the density changes"
  fi
}

# "/C17" alone has a third page, "注記(&3)": Alt+3 turns to it, and its rows
# stand in the places of the first page's rows.
run_notes_page() {
  local dir pid id probe ok=1 line name="window page 注記(&3) of /C17"
  dir=$(new_folder)
  cp "$here/window/c17_notes_page_by_alt_3_then_enter/JWC_TEMP.TXT" "$dir/"
  open_window "$dir" "$name" /C17 || return
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 | tr -d '\r')
  for line in "tabs=3" "ctl Static $(px 8) $(px 8) $(px 100) $(px 16) Ｘスパン" \
    "ctl Static $(px 8) $(px 56) $(px 100) $(px 16) 符　号"; do
    grep -qxF -- "$line" <<<"$probe" || { echo "notes page: expected '$line' as it opens" >&2; ok=0; }
  done
  k726_focus "$id"
  k726_action "$id" key alt+3
  sleep 0.5
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 | tr -d '\r')
  echo "$probe" | grep '^ctl \(Static\|Edit\)'
  # (Another process reads no edit box's text; the keyboard case
  # c17_notes_page_by_alt_3_then_enter types into these rows.)
  for line in "ctl Static $(px 8) $(px 8) $(px 100) $(px 16) 符号径" \
    "ctl Edit $(px 112) $(px 4) $(px 137) $(px 24) " \
    "ctl Static $(px 8) $(px 32) $(px 100) $(px 16) 文字種" \
    "ctl Static $(px 8) $(px 56) $(px 100) $(px 16) 配　置" \
    "ctl Edit $(px 112) $(px 52) $(px 137) $(px 24) "; do
    grep -qxF -- "$line" <<<"$probe" || { echo "notes page: expected '$line' after Alt+3" >&2; ok=0; }
  done
  if grep -qF "Ｘスパン" <<<"$probe"; then
    echo "notes page: the first page's rows still show" >&2
    ok=0
  fi
  k726_action "$id" shot page3-c17
  k726_action "$id" key Escape
  k726_wait_exit "$pid" 20 || { kill "$pid" 2>/dev/null; ok=0; }
  wait "$pid" 2>/dev/null
  if [ "$ok" = 1 ]; then result PASS "$name"; else result FAIL "$name"; fi
}

# A stored position on no monitor: the window shows on the screen, and the
# settings file then holds where it was shown.
run_offscreen() {
  local dir pid id probe pos ok=1
  dir=$(new_folder)
  printf '\xEF\xBB\xBF5000\r\n-3000\r\n' >"$dir/k726.dat"
  open_window "$dir" "window off-screen position comes back" || return
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 | tr -d '\r')
  pos=$(sed -n 's/^window=//p' <<<"$probe")
  echo "off-screen: shown at $pos"
  local x=${pos%,*} y=${pos#*,}
  if [ -z "$pos" ] || [ "$x" -lt 0 ] || [ "$x" -gt 1000 ] || [ "$y" -lt 0 ] || [ "$y" -gt 700 ]; then
    echo "off-screen: window at '$pos' is not on the 1024x768 screen" >&2
    ok=0
  fi
  k726_focus "$id"
  k726_action "$id" key Escape
  k726_wait_exit "$pid" 20 || { kill "$pid" 2>/dev/null; ok=0; }
  wait "$pid" 2>/dev/null
  local stored
  stored=$(sed -e '1s/^\xEF\xBB\xBF//' "$dir/k726.dat" | tr -d '\r' | head -n 2 | paste -sd,)
  if [ "$stored" != "$pos" ]; then
    echo "off-screen: settings file holds '$stored', window was at '$pos'" >&2
    ok=0
  fi
  if [ "$ok" = 1 ]; then result PASS "window off-screen position comes back"; else result FAIL "window off-screen position comes back"; fi
}

# The settings file holds the window's normal placement: where the user
# moved it, also when the window is minimized as it closes.
run_moved_and_minimized() {
  local dir pid id probe stored ok=1
  dir=$(new_folder)
  cp "$here/window/r10_values_and_enter/JWC_TEMP.TXT" "$dir/"
  open_window "$dir" "window moved, minimized and closed keeps its place" /R12 || return
  probe=$(wine "$K726_PROBE" "$K726_TITLE" 10 move:210,160 minimize close | tr -d '\r')
  grep -E '^after' <<<"$probe"
  grep -qx 'after minimize: iconic=1' <<<"$probe" || { echo "moved: not minimized" >&2; ok=0; }
  k726_wait_exit "$pid" 20 || { kill "$pid" 2>/dev/null; echo "moved: did not close" >&2; ok=0; }
  wait "$pid" 2>/dev/null
  stored=$(sed -e '1s/^\xEF\xBB\xBF//' "$dir/k726.dat" | tr -d '\r' | head -n 2 | paste -sd,)
  if [ "$stored" != "210,160" ]; then
    echo "moved: settings file holds '$stored', not 210,160" >&2
    ok=0
  fi
  # Closed as by the close box: the opening commands only.
  k726_compare "$here/window/r14_no_line_stays_open/expected/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT" "moved: JWC_TEMP.TXT" || ok=0
  if [ "$ok" = 1 ]; then result PASS "window moved, minimized and closed keeps its place"; else result FAIL "window moved, minimized and closed keeps its place"; fi
}

# A quiet run whose value is refused shows one message box that says why,
# titled as the program, with an OK button alone, and once it is closed
# answers with the frame alone, as the end-to-end case of the same run
# expects natively.
run_quiet_refusal() {
  local case_dir=$here/../e2e/cases/quiet_c8_not_a_count_says_why
  local dir pid id probe ok=1 name="window refused quiet run shows why in a message box"
  dir=$(new_folder)
  cp "$case_dir/JWC_TEMP.TXT" "$dir/"
  k726_read_args "$case_dir/args"
  open_window "$dir" "$name" "${args[@]}" || return
  probe=$(k726_probe)
  echo "$probe"
  grep -qx 'class=#32770' <<<"$probe" || { echo "quiet refusal: not a message box" >&2; ok=0; }
  grep -qE '^ctl Static .* /QC8: 値1「x」（分割数）：2～10000 の整数を入力してください$' <<<"$probe" ||
    { echo "quiet refusal: the sentence is missing" >&2; ok=0; }
  [ "$(grep -c '^ctl Button ' <<<"$probe")" = 1 ] && grep -qE '^ctl Button .* OK$' <<<"$probe" ||
    { echo "quiet refusal: not an OK button alone" >&2; ok=0; }
  k726_focus "$id"
  k726_action "$id" key Return
  k726_wait_exit "$pid" 20 || { kill "$pid" 2>/dev/null; echo "quiet refusal: did not end" >&2; ok=0; }
  wait "$pid" 2>/dev/null
  k726_compare "$case_dir/expected/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT" "quiet refusal: JWC_TEMP.TXT" || ok=0
  if [ "$ok" = 1 ]; then result PASS "$name"; else result FAIL "$name"; fi
}

# An immediate run never shows its window, not even for a moment.
run_no_flash() {
  local dir pid seen=0
  dir=$(new_folder)
  (cd "$dir" && exec wine "$dir/k726.exe" /R8) &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    if xdotool search --onlyvisible --name "^${K726_TITLE}\$" >/dev/null 2>&1; then
      seen=1
    fi
    sleep 0.02
  done
  wait "$pid" 2>/dev/null
  if [ "$seen" = 0 ] && [ -s "$dir/JWC_TEMP.TXT" ]; then
    result PASS "window immediate run shows no window"
  else
    result FAIL "window immediate run shows no window"
  fi
}

run_no_flash
run_geometry
# One density suffices for the message itself.
[ "$K726_DPI" = 96 ] && run_dpi_changed
run_offscreen
run_notes_page
run_moved_and_minimized
run_quiet_refusal
for case_dir in "$here"/window/*/; do
  run_keys_case "${case_dir%/}"
done

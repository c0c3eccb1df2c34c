# tests/win/lib.sh - Helpers of the Windows suite, sourced by
# scripts/test-windows.sh and the launchers beside this file.
#
# Everything here runs against one Xvfb display and one persistent
# wineserver that the suite starts; the caller exports DISPLAY, WINEPREFIX,
# WINEDEBUG and LANG.

# shellcheck source=tests/support/cases.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/cases.sh"

# The window's title as the program sets it.
K726_TITLE="k726 - 補助線の作図"

# The pixel density the window tests run at (Wine's LogPixels); the window
# is laid out at 96 and scales to it.
K726_DPI=${K726_DPI:-96}

# A length of the window's layout (given at 96 DPI, not negative) at
# K726_DPI, rounded as the program rounds: to the nearest pixel, halves up.
k726_px() {
  echo $((($1 * K726_DPI + 48) / 96))
}

# Prints the X id of the program's visible window once it is mapped, or
# nothing after $1 seconds.
k726_wait_window() {
  local limit=${1:-30} id="" i
  for ((i = 0; i < limit * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "^${K726_TITLE}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until process $1 has ended, at most $2 seconds; 0 when it ended.
k726_wait_exit() {
  local pid=$1 limit=${2:-20} i
  for ((i = 0; i < limit * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Gives the window the X input focus (there is no window manager to do it).
k726_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}

# What probe.exe reports of the program's window, with the actions $@ after
# the report (see tests/win/probe.cpp), once the keys so far are handled.
k726_probe() {
  sleep 0.5
  wine "$K726_PROBE" "$K726_TITLE" 10 "$@" </dev/null | tr -d '\r'
}

# Runs one line of a keys script against window $1:
#   key KEYSYM...   press keys (xdotool key names: Tab, Return, alt+2 ...)
#   type TEXT       type ASCII text
#   click X Y       click the left mouse button at X, Y of the client area,
#                   given at 96 DPI and scaled to K726_DPI
#   open            after the keys so far are handled, the window is still there
#   reads [TEXT]    the reading line under the rows shows TEXT (nothing when
#                   TEXT is empty); needs K726_PROBE
#   selected N      edit box N (1-3) has the focus and all its text selected
#   shot NAME       save a screenshot of the window as NAME.png into $K726_SHOTS
# Returns non-zero (with a message on stderr) when a check fails.
k726_action() {
  local id=$1 verb=$2 rest=$3
  case "$verb" in
  key)
    # shellcheck disable=SC2086
    xdotool key --delay 60 $rest
    ;;
  type)
    xdotool type --delay 60 -- "$rest"
    ;;
  click)
    xdotool mousemove --window "$id" "$(k726_px "${rest%% *}")" "$(k726_px "${rest#* }")" click 1
    sleep 0.3
    ;;
  reads)
    local want probe
    want="ctl Static $(k726_px 8) $(k726_px 78) $(k726_px 251) $(k726_px 27) $rest"
    probe=$(k726_probe)
    if ! grep -qxF -- "$want" <<<"$probe"; then
      echo "expected the reading line '$rest', the window has:" >&2
      grep '^ctl Static' <<<"$probe" >&2
      return 1
    fi
    ;;
  selected)
    local focus place text sel
    focus=$(k726_probe focus | grep '^focus ')
    place="focus Edit $(k726_px 112) $(k726_px $((4 + 24 * (rest - 1)))) $(k726_px 137) $(k726_px 24) "
    text=${focus#* text=}
    sel=${focus#* sel=}
    sel=${sel%% *}
    if [ "${focus#"$place"}" = "$focus" ] || [ "$sel" != "0,${#text}" ]; then
      echo "expected edit box $rest focused with all its text selected: $focus" >&2
      return 1
    fi
    ;;
  open)
    sleep 1
    if ! xdotool search --onlyvisible --name "^${K726_TITLE}\$" >/dev/null 2>&1; then
      echo "window closed, but it should stay open" >&2
      return 1
    fi
    ;;
  shot)
    sleep 0.5
    import -window "$id" "$K726_SHOTS/$rest.png"
    ;;
  "" | "#"*) ;;
  *)
    echo "unknown action: $verb" >&2
    return 1
    ;;
  esac
}

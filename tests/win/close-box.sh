#!/usr/bin/env bash
# tests/win/close-box.sh - Launcher for the end-to-end cases under Wine:
# runs PROGRAM ARGS... with wine and, when the program opens its window,
# closes it as the close box does (Alt+F4 sends the same close command).
# An immediate run that never shows a window just ends.
#
#   close-box.sh PROGRAM [ARGS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/win/lib.sh
. "$here/lib.sh"

wine "$@" &
pid=$!
for ((i = 0; i < 600; i++)); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    exit $?
  fi
  id=$(xdotool search --onlyvisible --name "^${K726_TITLE}\$" 2>/dev/null | head -n 1)
  if [ -n "$id" ]; then
    k726_focus "$id"
    xdotool key alt+F4
    if k726_wait_exit "$pid" 20; then
      wait "$pid"
      exit $?
    fi
    echo "close-box: the window did not close" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
echo "close-box: the program neither ended nor showed its window" >&2
kill "$pid" 2>/dev/null
exit 1

#!/usr/bin/env bash
# The demo: sets up what is missing, builds k726, copies it into a scratch
# folder with an example exchange file as JWC_TEMP.TXT, runs one mode and
# prints the host's file, the answer the host would read back and the
# values of the settings file.
#
#   bash scripts/demo.sh [EXAMPLE [ARGUMENTS...]]
#
# EXAMPLE defaults to examples/line-and-points.txt and ARGUMENTS to /R6 (a
# line through the second indicated point, perpendicular to the selected
# line). A mode with a window (--help marks them) has no window here: the
# demo says so and shows how k726-sim types its values instead, and how its
# quiet switch ("/QR12") draws without the window. Set
# K726_DEMO_KEEP=1 to keep the scratch folder.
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
echo "== settings file (k726.dat: its lines, in order, on one line)"
sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$scratch/k726.dat" | paste -sd' '

# The Linux k726 closes a window unanswered: the answer above is the frame
# alone. k726-sim plays the user.
usage=$("$scratch/k726" --help)
if grep -qE "^  $(printf '%s' "$1" | sed 's/[][\.*^$/]/\\&/g')( .*)? \(window\)$" <<<"$usage"; then
  id=${1#/}
  echo "== $1 asks for its values in a window, which this build does not show."
  echo "   k726-sim types them and presses OK, for example:"
  echo "     cmake --preset native && cmake --build --preset native --target k726-sim"
  run_args=()
  if [ -f "examples/modes/$id/run" ]; then
    echo "     mkdir -p /tmp/k726-try && cp examples/modes/$id/JWC_TEMP.TXT /tmp/k726-try/"
    while IFS= read -r line || [ -n "$line" ]; do
      run_args+=("${line%$'\r'}")
    done <"examples/modes/$id/run"
    echo "     build/native/sim/k726-sim --dir /tmp/k726-try --svg /tmp/k726-try/$id.svg$(printf ' %q' "${run_args[@]}")"
  fi
  echo "   (k726-sim --help lists its actions; README.md, \"Trying a mode with a scripted user\".)"
  # The quiet switch takes the values the example types, row by row ("-":
  # the stored value).
  quiet=("/Q$id" - - -)
  for ((i = 0; i + 1 < ${#run_args[@]}; i++)); do
    if [ "${run_args[i]}" = --edit ]; then
      edit=${run_args[i + 1]}
      quiet[${edit%%=*}]=${edit#*=}
    fi
  done
  while [ ${#quiet[@]} -gt 1 ] && [ "${quiet[-1]}" = - ]; do
    unset 'quiet[-1]'
  done
  echo "   Its quiet switch draws here too, with the values as arguments:"
  echo "     bash scripts/demo.sh $example$(printf ' %q' "${quiet[@]}")"
fi
if [ "${K726_DEMO_KEEP:-0}" = 1 ]; then
  echo "== scratch folder kept: $scratch"
fi

#!/usr/bin/env bash
# The pictures of every mode: runs k726-sim on each example folder under
# examples/modes/<ID>/ (its JWC_TEMP.TXT, an optional k726.dat, and the
# file "run" with the k726-sim arguments, one per line) in a scratch copy,
# and writes the picture docs/img/modes/<ID>.svg. The picture sheets inline
# these pictures: bash scripts/regen.sh draws them and then writes the
# sheets and everything else derived.
#
#   bash scripts/gallery.sh                 build k726-sim, rewrite the pictures
#   bash scripts/gallery.sh --check [SIM]   compare fresh pictures with the
#                                           committed ones; non-zero on any
#                                           difference, missing or stale one,
#                                           or a mode of docs/modes.json
#                                           without an example
#
# SIM is a built k726-sim; without it the native preset builds one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
sim=${1:-}
if [ -z "$sim" ]; then
  bash scripts/deps.sh native
  cmake --preset native >/dev/null
  cmake --build --preset native --target k726-sim >/dev/null
  sim=$root/build/native/sim/k726-sim
fi

pictures=$root/docs/img/modes
scratch=$(mktemp -d "${TMPDIR:-/tmp}/k726-gallery.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
out=$scratch/out
mkdir -p "$out"

status=0
for example in examples/modes/*/; do
  id=$(basename "$example")
  dir=$scratch/run-$id
  mkdir -p "$dir"
  for f in JWC_TEMP.TXT k726.dat; do
    if [ -f "$example/$f" ]; then cp "$example/$f" "$dir/"; fi
  done
  args=()
  while IFS= read -r line || [ -n "$line" ]; do
    args+=("${line%$'\r'}")
  done <"$example/run"
  if ! "$sim" --dir "$dir" --svg "$out/$id.svg" ${args[@]+"${args[@]}"} >/dev/null; then
    echo "gallery: the run of $example failed" >&2
    status=1
  fi
done

if [ "$check" = 0 ]; then
  mkdir -p "$pictures"
  # A picture whose example is gone goes with it.
  for svg in "$pictures"/*.svg; do
    [ -e "$svg" ] || continue
    [ -e "$out/$(basename "$svg")" ] || rm "$svg"
  done
  cp "$out"/*.svg "$pictures/"
  echo "gallery: $(ls "$out" | wc -l) pictures in docs/img/modes"
  exit "$status"
fi

for svg in "$out"/*.svg; do
  name=$(basename "$svg")
  if [ ! -e "$pictures/$name" ]; then
    echo "gallery: docs/img/modes/$name is missing (run bash scripts/regen.sh)" >&2
    status=1
  elif ! cmp -s "$svg" "$pictures/$name"; then
    echo "gallery: docs/img/modes/$name differs from what its example draws (run bash scripts/regen.sh)" >&2
    diff -u "$pictures/$name" "$svg" | head -20 >&2 || true
    status=1
  fi
done
for svg in "$pictures"/*.svg; do
  [ -e "$svg" ] || continue
  if [ ! -e "$out/$(basename "$svg")" ]; then
    echo "gallery: docs/img/modes/$(basename "$svg") has no example" >&2
    status=1
  fi
done
# Every mode of the one mode table has its example.
if [ -f docs/modes.json ]; then
  for id in $(python3 -c 'import json, sys
for m in json.load(open(sys.argv[1], encoding="utf-8"))["modes"]:
    print(m["id"])' docs/modes.json); do
    if [ ! -f "examples/modes/$id/run" ]; then
      echo "gallery: mode $id of docs/modes.json has no example examples/modes/$id/" >&2
      status=1
    fi
  done
fi
[ "$status" = 0 ] && echo "gallery: every picture is up to date"
exit "$status"

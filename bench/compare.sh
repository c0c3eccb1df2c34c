#!/usr/bin/env bash
# Builds the optimised preset, writes the large inputs and measures k726
# against its floors: reading a large host file (time and peak memory, also
# for 100 MB of blank lines and of spaces, and one 64 MB line in UTF-16),
# writing a large answer, the start of an immediate run, the growth of
# S_EntAllp from 100k to 1M entities, and a construction of 10 000 points
# with the correctly rounded trigonometry. Prints every ratio and peak
# against its goal.
#
#   bash bench/compare.sh            (K726_BENCH_WORK=DIR keeps the inputs)
set -euo pipefail
cd "$(dirname "$0")/.."

K726_EXTRA_PACKAGES="libbenchmark-dev python3 ${K726_EXTRA_PACKAGES:-}" \
  bash scripts/deps.sh native

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null

work=${K726_BENCH_WORK:-$(mktemp -d)}
mkdir -p "$work"
gen=bench/gen_host_file.py
[ -f "$work/host-1m.txt" ] || python3 "$gen" records 1000000 "$work/host-1m.txt"
[ -f "$work/small.txt" ] || python3 "$gen" small "$work/small.txt"
[ -f "$work/blank-100mb.txt" ] || python3 "$gen" blank 100 "$work/blank-100mb.txt"
[ -f "$work/spaces-100mb.txt" ] || python3 "$gen" spaces 100 "$work/spaces-100mb.txt"
[ -f "$work/spaces-64mb.txt" ] || python3 "$gen" spaces 64 "$work/spaces-64mb.txt"
[ -f "$work/spaces16-64mb.txt" ] || python3 "$gen" spaces16 64 "$work/spaces16-64mb.txt"

python3 bench/compare.py build/bench "$work"
[ -n "${K726_BENCH_WORK:-}" ] || rm -rf "$work"

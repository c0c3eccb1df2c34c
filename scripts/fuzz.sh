#!/usr/bin/env bash
# Runs the libFuzzer harnesses of tests/fuzz, each for SECONDS (default 60):
#
#   bash scripts/fuzz.sh [SECONDS]
#
#   host_file  a host file in every encoding through the reader, both
#              re-send walks and the answer
#   run        a whole run of any mode with a fuzzed host file and settings
#              file, OK pressed in dialog runs
#
# Builds the fuzz preset (clang, ASan + UBSan, installed when missing).
# Each harness starts from the seed corpus in tests/fuzz/corpus/<harness>
# and keeps what it learns in build/fuzz/corpus/<harness>; an input that
# breaks an invariant or a sanitizer lands in build/fuzz/findings/<harness>
# (copy it into tests/fuzz/corpus/<harness> once fixed: the test command
# replays that folder). FUZZ_JOBS=N runs N processes per harness.
# Exits non-zero when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
K726_EXTRA_PACKAGES="clang libclang-rt-14-dev ${K726_EXTRA_PACKAGES:-}" \
  bash scripts/deps.sh native

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_host_file fuzz_run

out=$root/build/fuzz
found=0
for harness in host_file run; do
  corpus=$out/corpus/$harness
  findings=$out/findings/$harness
  log=$out/$harness.log
  mkdir -p "$corpus" "$findings"
  echo "== $harness: $seconds s, $jobs process(es); log $log"
  args=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
        -artifact_prefix="$findings/")
  status=0
  if [ "$jobs" -gt 1 ]; then
    (cd "$out" && "./tests/fuzz/fuzz_$harness" "${args[@]}" -jobs="$jobs" \
        -workers="$jobs" "corpus/$harness" "$root/tests/fuzz/corpus/$harness") \
      >"$log" 2>&1 || status=$?
    cat "$out"/fuzz-*.log >>"$log" 2>/dev/null || true
    rm -f "$out"/fuzz-*.log
  else
    "$out/tests/fuzz/fuzz_$harness" "${args[@]}" "$corpus" \
      "tests/fuzz/corpus/$harness" >"$log" 2>&1 || status=$?
  fi
  runs=$(grep -h 'stat::number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
  crashes=$(find "$findings" -type f | wc -l)
  echo "   executions: $runs; findings: $crashes; exit status $status"
  if [ "$crashes" -gt 0 ] || [ "$status" -ne 0 ]; then
    found=1
    grep -h -m5 -E 'ERROR|invariant broken|runtime error' "$log" || true
  fi
done
exit "$found"

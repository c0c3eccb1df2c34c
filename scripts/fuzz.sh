#!/usr/bin/env bash
# Runs the libFuzzer harnesses of tests/fuzz, each for SECONDS (default 60):
#
#   bash scripts/fuzz.sh [SECONDS]
#
#   host_file   a host file in every encoding through the reader, both
#               re-send walks and the answer
#   run         a whole run of any mode with a fuzzed host file and settings
#               file, OK pressed in dialog runs
#   sim_script  k726-sim's command line through its parser, and the script
#               it takes acting on the window of a run
#   picture     a host file and an answer file drawn as k726-sim --view
#               draws them
#   measure     typed measures of every row kind through the parser,
#               against a model of the documented grammar
#   quiet_run   a quiet run of any dialog mode with fuzzed values, settings
#               file and host file: the settings file after it must be the
#               one its window leaves when cancelled
#
# The harnesses run side by side, so the whole takes about SECONDS.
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
harnesses=(host_file run sim_script picture measure quiet_run)
cmake --build --preset fuzz -j "$(nproc)" \
  $(printf -- '--target fuzz_%s ' "${harnesses[@]}")

out=$root/build/fuzz
# One harness: its run, then its summary on stdout; the status says
# whether anything was found.
fuzz_one() {
  local harness=$1 corpus findings log status runs crashes args
  corpus=$out/corpus/$harness
  findings=$out/findings/$harness
  log=$out/$harness.log
  mkdir -p "$corpus" "$findings"
  echo "   $harness: $seconds s, $jobs process(es); log $log"
  args=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
        -artifact_prefix="$findings/")
  status=0
  if [ "$jobs" -gt 1 ]; then
    # Each harness's workers log into a folder of their own.
    local logs=$out/jobs-$harness
    mkdir -p "$logs"
    (cd "$logs" && "$out/tests/fuzz/fuzz_$harness" "${args[@]}" -jobs="$jobs" \
        -workers="$jobs" "$corpus" "$root/tests/fuzz/corpus/$harness") \
      >"$log" 2>&1 || status=$?
    cat "$logs"/fuzz-*.log >>"$log" 2>/dev/null || true
    rm -rf "$logs"
  else
    "$out/tests/fuzz/fuzz_$harness" "${args[@]}" "$corpus" \
      "tests/fuzz/corpus/$harness" >"$log" 2>&1 || status=$?
  fi
  runs=$(grep -h 'stat::number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
  crashes=$(find "$findings" -type f | wc -l)
  echo "== $harness: executions: $runs; findings: $crashes; exit status $status"
  if [ "$crashes" -gt 0 ] || [ "$status" -ne 0 ]; then
    grep -h -m5 -E 'ERROR|invariant broken|runtime error' "$log" || true
    return 1
  fi
}

pids=()
for harness in "${harnesses[@]}"; do
  fuzz_one "$harness" >"$out/$harness.summary" 2>&1 &
  pids+=($!)
done
found=0
for i in "${!harnesses[@]}"; do
  wait "${pids[$i]}" || found=1
  cat "$out/${harnesses[$i]}.summary"
done
exit "$found"

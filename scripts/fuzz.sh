#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, into ./build-fuzz or $FUZZ_BUILD_DIR), seeds each from small
# files made at run time, the suites' fixtures and the findings kept under tests/fuzz/findings, and
# runs each for $FUZZ_SECONDS (default 30), $FUZZ_JOBS at once (default: half the cores).
#
# As CI runs it, a run depends on the code alone: each target starts from its seeds only, with
# libFuzzer's random seed fixed ($FUZZ_SEED, default 1), so that it never fails for a reason that
# has nothing to do with the change. The longer search is a run by hand with a random seed, whose
# corpus (build-fuzz/fuzz-corpus) grows from run to run:
#   FUZZ_SEED=0 FUZZ_SECONDS=3600 scripts/fuzz.sh
# Fails when any target finds a crash, a leak or a hang. The input that did it is written to
# tests/fuzz/findings/TARGET/: fix the fault and commit the input, which the suite then replays in
# every build (the test FuzzFindings.TARGET).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
seed=${FUZZ_SEED:-1}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(((cores + 1) / 2))}
targets=(dxf sat xml settings stl iges step)

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_FUZZ=ON \
  -DTARVEX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --target fuzz_targets --parallel "${BUILD_JOBS:-$cores}" >/dev/null

work=$(realpath "$build_dir")
findings=$PWD/tests/fuzz/findings
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0"
# A reader that hangs in the exchange worker is stopped by the worker's own limit well before
# libFuzzer's.
export TARVEX_TIME_LIMIT=${TARVEX_TIME_LIMIT:-10}
rm -rf "$work/fuzz-seeds"
"$work/bin/fuzz_seeds" "$work/fuzz-seeds" >/dev/null 2>&1

run_one() {
  local target=$1 corpus="$work/fuzz-corpus/$1" found="$findings/$1"
  # A fixed seed starts from the seeds alone; what an earlier run added would make this one differ.
  if ((seed != 0)); then rm -rf "$corpus"; fi
  mkdir -p "$corpus" "$found"
  cp -n "$work/fuzz-seeds/$target"/* "$found"/* "$corpus/" 2>/dev/null || true
  if "$work/bin/fuzz_$target" "$corpus" -seed="$seed" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" >"$work/fuzz-$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz-$target.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz: $target: FAULT, see $work/fuzz-$target.log; the input is in $found/"
    grep -m3 -E "ERROR|runtime error|SUMMARY" "$work/fuzz-$target.log" | sed 's/^/fuzz:   /'
    return 1
  fi
}
export -f run_one
export work seconds seed findings

echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time, seed $seed"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

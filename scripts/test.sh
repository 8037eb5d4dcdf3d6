#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (what CI runs). Beside it, in parallel: the same
# suite built with Clang's address and undefined-behaviour sanitizers (build-asan), the suites that
# run threads built with Clang's thread sanitizer (build-tsan, only what they need), and a short run
# of every fuzz target with fixed seeds (build-fuzz, scripts/fuzz.sh). Ends with the suite's
# summary; fails when any of them fails, or when a source differs from .clang-format. $CI_CORES
# (default: all cores) bounds the work; the fuzz time ($FUZZ_SECONDS, default 30 per target) is
# spread over a quarter of them, and the thread sanitizer's build and tests take another quarter.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cores=${CI_CORES:-$(nproc)}
half=$(((cores + 1) / 2))
quarter=$(((cores + 3) / 4))
logs=build-logs
# A summary from an earlier run must never stand in for one this run did not get to write.
rm -rf "$logs"
mkdir -p "$logs"
format=0
scripts/check-format.sh >"$logs/format.log" 2>&1 || format=1

# The sanitizer build takes half the cores; its tests, which mostly run once the normal suite is
# done, take them all.
(
  BUILD_DIR=build-asan CC=clang CXX=clang++ BUILD_JOBS=$half scripts/build.sh -DTARVEX_SANITIZE=ON \
    -DTARVEX_BUILD_BENCH=OFF &&
    cd build-asan && ctest --output-on-failure --parallel "$cores" --timeout 900
) >"$logs/sanitizers.log" 2>&1 &
sanitizers=$!
# The thread sanitizer's reports are written to files (the exchange worker's standard error goes
# nowhere); they are shown when a test fails.
(
  BUILD_DIR=build-tsan CC=clang CXX=clang++ BUILD_JOBS=$quarter BUILD_TARGETS=thread_suites scripts/build.sh \
    -DTARVEX_SANITIZE_THREAD=ON -DTARVEX_BUILD_BENCH=OFF &&
    cd build-tsan && rm -rf tsan-reports &&
    { ctest -L threads --output-on-failure --parallel "$quarter" --timeout 900 || { cat tsan-reports/* 2>/dev/null; false; }; }
) >"$logs/threads.log" 2>&1 &
threads=$!
FUZZ_JOBS=${FUZZ_JOBS:-$quarter} BUILD_JOBS=$quarter scripts/fuzz.sh >"$logs/fuzz.log" 2>&1 &
fuzz=$!

status=0
BUILD_JOBS=$cores scripts/build.sh || status=$?
if ((status == 0)); then
  (cd "${BUILD_DIR:-build}" && ctest --output-on-failure --parallel "$cores" --timeout 900) >"$logs/tests.log" 2>&1 ||
    status=$?
fi
wait "$sanitizers" || { echo "CI: the sanitizer suite failed (see $logs/sanitizers.log):"; tail -n 40 "$logs/sanitizers.log"; status=1; }
wait "$threads" || { echo "CI: the thread sanitizer's suites failed (see $logs/threads.log):"; tail -n 60 "$logs/threads.log"; status=1; }
wait "$fuzz" || { echo "CI: a fuzz target failed (see $logs/fuzz.log):"; status=1; }
if ((format)); then cat "$logs/format.log"; status=1; fi
echo "CI: sanitizer suite: $(grep -E 'tests passed' "$logs/sanitizers.log" || echo 'did not finish')"
echo "CI: thread sanitizer suites: $(grep -E 'tests passed' "$logs/threads.log" || echo 'did not finish')"
grep -E '^fuzz:' "$logs/fuzz.log" || tail -n 20 "$logs/fuzz.log"
cat "$logs/tests.log" 2>/dev/null || true
exit "$status"

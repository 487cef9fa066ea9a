#!/usr/bin/env bash
# Builds the fuzzers with clang (folder build-fuzz) and runs each on its corpus for a
# bounded time. Fails when one of them finds a crash, a hang, a leak or a sanitizer
# report; the input that caused it is kept in build-fuzz/artifacts/<fuzzer>/.
#
#   fuzz/run.sh                 every fuzzer, 20 seconds each
#   fuzz/run.sh 3600            every fuzzer, an hour each
#   fuzz/run.sh 600 MenuFileFuzzer ProfileFuzzer
#   fuzz/run.sh --with-tests 20 first build everything in build-fuzz and run the test
#                               suite there, under the same sanitizers (what CI does)
#
# The build folder carries AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers'
# coverage flags in every target, the editor's included, so one build serves the fuzzers
# and the sanitized tests: the editor's offscreen tests, its flows and the smoke tests
# that drive the built program under Xvfb end with no sanitizer report. (The core needs
# no build without the editor to stay free of Qt: its layers' include paths hold no Qt
# folder, so a Qt include there fails to compile in this build too.)
# New inputs the fuzzers find go to build-fuzz/corpus/<fuzzer>/, never into the seeds
# under fuzz/corpus/; copy one there by hand to keep it (a fixed crash, say).
set -euo pipefail
cd "$(dirname "$0")/.."
with_tests=0
if [ "${1:-}" = "--with-tests" ]; then
  with_tests=1
  shift
fi
seconds=${1:-20}
shift || true
build=build-fuzz
bash tools/install-deps.sh

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables, as the sanitizers' and libFuzzer's guides advise: the reports get
# their files and lines, and the build takes about two thirds of the time of -O2 -g.
flags="-O1 -gline-tables-only -DNDEBUG"
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRELBAY_FUZZ=ON -DKESTRELBAY_EDITOR=ON -DKESTRELBAY_TESTS=ON -DKESTRELBAY_WERROR=ON >/dev/null
if [ $with_tests = 1 ]; then
  cmake --build $build
  # Every test program runs whole, as many at once as there are cores: a sanitized process
  # start costs more than most tests, so one process per program rather than ctest's one
  # per test. Leaks in the system libraries the editor loads are not this program's (see
  # the file).
  export UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt"
  export QT_QPA_PLATFORM=offscreen
  mkdir -p $build/test-logs
  find $build/tests -maxdepth 1 -name 'test_*' -type f -perm -u+x -print0 | sort -z |
    xargs -0 -P "$(nproc)" -I{} sh -c '
      log="$0/$(basename "$1").log"
      if "$1" >"$log" 2>&1; then
        echo "$1: $(grep -E "^\[  PASSED  \]" "$log")"
      else
        tail -n 60 "$log"
        echo "$1 failed under the sanitizers (log: $log)"
        exit 1
      fi' $build/test-logs {}
fi
if [ $# -gt 0 ]; then
  fuzzers=("$@")
else
  fuzzers=()
  for source in fuzz/*Fuzzer.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
fi
cmake --build $build --target "${fuzzers[@]}"

# Each fuzzer runs on one core; as many run at once as there are cores.
fuzz_one() {
  local name=$1 status=0
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name/" \
    "$build/corpus/$name" "fuzz/corpus/$name" >"$build/artifacts/$name/last-run.log" 2>&1 || status=$?
  echo $status >"$build/artifacts/$name/last-run.status"
}
running=0
for name in "${fuzzers[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name" "fuzz/corpus/$name"
  rm -f "$build/artifacts/$name/last-run.status"
  echo "== $name: $seconds s"
  fuzz_one "$name" &
  running=$((running + 1))
  if [ $running -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

summary=()
failed=0
for name in "${fuzzers[@]}"; do
  log="$build/artifacts/$name/last-run.log"
  status=$(cat "$build/artifacts/$name/last-run.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 60 "$log"
    summary+=("$name: FAILED after ${runs:-?} executions (log: $log)")
  else
    summary+=("$name: ${runs:-?} executions, nothing found")
  fi
done
printf '%s\n' "${summary[@]}"
exit $failed

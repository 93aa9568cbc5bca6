#!/usr/bin/env bash
# Builds tessaly and runs every test (the release tree that scripts/run.sh
# also builds), then once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes every reader of album input for a
# short, fixed time. The sanitizer tests and the fuzz targets share one clang
# tree. Each test run ends with its twenty slowest tests. Exits non-zero on
# any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh --test

# The fuzz targets and how long each runs (seconds), with its own libFuzzer
# options: "<target> <seconds> [options]", as many at once as there are cores.
fuzz_runs=(
  "loader 45 -max_len=16384"
  "ptt 60"
  "attachment 60 -max_len=8192"
  "ini 40"
  "link 40"
  "picture 40 -malloc_limit_mb=1024"
  "start_page 40 -malloc_limit_mb=1024 -max_len=32768"
  "skin_switch 40"
)

# run_tests <tree> [ctest options]: every test of the tree, then the slowest.
run_tests() {
  local tree="$1" status=0
  shift
  ctest --test-dir "$tree" --output-on-failure --no-tests=error -j"$jobs" "$@" 2>&1 | tee "$tree/ctest.log" || status=$?
  echo "The twenty slowest tests of $tree:"
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$tree/ctest.log" |
    sort -rn | awk 'NR <= 20 { printf "  %7.2f s  %s\n", $1, $2 }'
  return "$status"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build
# The program a built album carries as its player (README, "Try it").
player_bytes="$(stat -c %s build/tessaly)"
if [ "$player_bytes" -gt $((25 * 1024 * 1024)) ]; then
  echo "build/tessaly is $((player_bytes / 1024 / 1024)) MB: a release build carries no debug information"
  exit 1
fi
run_tests build --timeout 300

cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTESSALY_FUZZ=ON \
  -DTESSALY_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only"
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan --timeout 600

# Fuzzing every reader of album input (libFuzzer); the log tells what it found.
fuzz() {  # fuzz <target> <seconds> [libFuzzer options]
  local target="$1" seconds="$2"
  shift 2
  mkdir -p "build-asan/corpus/$target"
  ASAN_OPTIONS=detect_leaks=0 "build-asan/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -artifact_prefix="build-asan/${target}-" "$@" "build-asan/corpus/$target" \
    "fuzz/corpus/$target" > "build-asan/${target}_fuzz.log" 2>&1
}
declare -A fuzzing=()
fuzz_failed=0
fuzz_done() {  # waits for one target to end and reports it
  local pid target
  wait -n -p pid "${!fuzzing[@]}" && status=0 || status=$?
  target="${fuzzing[$pid]}"
  unset "fuzzing[$pid]"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "build-asan/${target}_fuzz.log"
    echo "fuzzing the $target reader found a fault"
    fuzz_failed=1
  else
    tail -n 1 "build-asan/${target}_fuzz.log"
  fi
}
for run in "${fuzz_runs[@]}"; do
  while [ "${#fuzzing[@]}" -ge "$jobs" ]; do fuzz_done; done
  set -- $run
  fuzz "$@" &
  fuzzing[$!]="$1"
done
while [ "${#fuzzing[@]}" -gt 0 ]; do fuzz_done; done
exit "$fuzz_failed"

#!/usr/bin/env bash
# Builds tessaly and runs every test, then once more with AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON -DTESSALY_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

# Fuzzing every reader of album input for a short, fixed time each (libFuzzer,
# clang): the .ptt pictures and the object files a minute, the others 40-45 seconds, as many at once
# as there are cores.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON \
  -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target ptt_fuzz ini_fuzz link_fuzz picture_fuzz loader_fuzz attachment_fuzz start_page_fuzz \
  skin_switch_fuzz
fuzz() {  # fuzz <target> <seconds> [libFuzzer options]; the log tells what it found
  local target="$1" seconds="$2"
  shift 2
  mkdir -p "build-fuzz/corpus/$target"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -artifact_prefix="build-fuzz/${target}-" "$@" "build-fuzz/corpus/$target" "fuzz/corpus/$target" > "build-fuzz/${target}_fuzz.log" 2>&1
}
declare -A fuzzing=()
fuzz_failed=0
fuzz_done() {  # waits for one target to end and reports it
  local pid target
  wait -n -p pid "${!fuzzing[@]}" && status=0 || status=$?
  target="${fuzzing[$pid]}"
  unset "fuzzing[$pid]"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "build-fuzz/${target}_fuzz.log"
    echo "fuzzing the $target reader found a fault"
    fuzz_failed=1
  else
    tail -n 1 "build-fuzz/${target}_fuzz.log"
  fi
}
for run in "loader 45 -max_len=16384" "ptt 60" "attachment 60 -max_len=8192" "ini 40" "link 40" \
    "picture 40 -malloc_limit_mb=1024" "start_page 40 -malloc_limit_mb=1024" "skin_switch 40"; do
  while [ "${#fuzzing[@]}" -ge "$jobs" ]; do fuzz_done; done
  set -- $run
  fuzz "$@" &
  fuzzing[$!]="$1"
done
while [ "${#fuzzing[@]}" -gt 0 ]; do fuzz_done; done
exit "$fuzz_failed"

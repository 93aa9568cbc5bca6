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

# One minute of fuzzing the .ptt picture reader (libFuzzer, clang).
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON \
  -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target ptt_fuzz
mkdir -p build-fuzz/corpus
if ! build-fuzz/fuzz/ptt_fuzz -max_total_time=60 -max_len=4096 -rss_limit_mb=2048 \
    build-fuzz/corpus fuzz/corpus/ptt > build-fuzz/ptt_fuzz.log 2>&1; then
  tail -n 60 build-fuzz/ptt_fuzz.log
  echo "fuzzing the .ptt reader found a fault"
  exit 1
fi
tail -n 2 build-fuzz/ptt_fuzz.log

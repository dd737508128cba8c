#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer), fuzzes the saved-game load
# for a few seconds, makes the Debian package and checks its files, and runs
# every test in both builds, ctest's summary last.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== fuzzing the saved-game load"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target load_fuzz -j "$(nproc)"
mkdir -p build-fuzz/load_corpus
build-fuzz/tests/fuzz/load_fuzz -max_len=200 -max_total_time=20 -print_final_stats=1 \
  -artifact_prefix="$PWD/build-fuzz/" "$PWD/build-fuzz/load_corpus" "$PWD/tests/fuzz/load_seeds"
echo "== the Debian package"
tests/desktop/check_deb.sh build
echo "== sanitizer build"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== release build"
ctest --test-dir build --output-on-failure -j "$(nproc)"

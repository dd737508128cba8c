#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== sanitizer build"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== release build"
ctest --test-dir build --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Sets up a fresh Debian machine and builds five ways: the Linux programs
# with the tests (build), the same with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan), the DOS programs (build-dos), the
# web page (build-web) and the fuzzers (build-fuzz). Then checks the C++
# format, the shell scripts (shellcheck) and the Python (flake8, as .flake8
# sets it), fuzzes the saved-game load and the converter's move lists for a
# few seconds, makes the Debian package and checks its files, and runs
# every test in the sanitized and the plain builds (the DOS and web tests
# in the plain one only), ctest's summary last.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
echo "== the web tests' npm packages"
tests/web/npm_packages.sh || true
echo "== the C++ sources against .clang-format"
find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
echo "== the shell scripts (shellcheck) and the Python (flake8)"
# The tree's own files, not the build folders: shell scripts by their name
# or their first line (the launcher's template has no .sh).
sources() { find . \( -name 'build*' -o -name .git \) -prune -o -type f "$@" -print0 | sort -z; }
shell_scripts=()
while IFS= read -r -d '' file; do
  case $file in
  *.sh) shell_scripts+=("$file") ;;
  *) head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh\b' && shell_scripts+=("$file") ;;
  esac
done < <(sources)
shellcheck "${shell_scripts[@]}"
sources -name '*.py' | xargs -0 flake8
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== fuzzing the saved-game load"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target load_fuzz transcript_fuzz -j "$(nproc)"
mkdir -p build-fuzz/load_corpus build-fuzz/transcript_corpus
build-fuzz/tests/fuzz/load_fuzz -max_len=200 -max_total_time=20 -print_final_stats=1 \
  -artifact_prefix="$PWD/build-fuzz/" "$PWD/build-fuzz/load_corpus" "$PWD/tests/fuzz/load_seeds"
echo "== fuzzing the converter's move lists"
build-fuzz/tests/fuzz/transcript_fuzz -max_len=300 -max_total_time=10 -print_final_stats=1 \
  -artifact_prefix="$PWD/build-fuzz/" "$PWD/build-fuzz/transcript_corpus" "$PWD/tests/fuzz/transcript_seeds"
echo "== the Debian package"
tests/desktop/check_deb.sh build
echo "== sanitizer build"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$(nproc)"
echo "== release build"
ctest --test-dir build --no-tests=error --output-on-failure -j "$(nproc)"

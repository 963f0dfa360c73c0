#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build (the system's g++), once under AddressSanitizer +
# UBSan built by clang, so that every run goes through two compilers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Formatting first: an unformatted file fails the run before anything is built.
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
# The layer order of the libraries and pages, before anything is built.
bash scripts/check_layers.sh
# Spelling of every Russian and Kazakh text.
bash scripts/check_spelling.sh

JOBS=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORIX_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

# A sanitizer folder configured with another compiler is started afresh rather than switched in place.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-16' build-asan/CMakeCache.txt; then
    rm -rf build-asan
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTORIX_WERROR=ON -DVANTORIX_SANITIZE=ON \
      -DVANTORIX_BENCH=OFF -DVANTORIX_FUZZ=ON -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16
cmake --build build-asan -j "$JOBS"
ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# Fuzzing: every libFuzzer target for 20 seconds, built in the sanitizer build above; a crash fails the run.
VANTORIX_FUZZ_BUILD=build-asan bash scripts/fuzz.sh 20

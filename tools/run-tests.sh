#!/usr/bin/env bash
# Installs what is missing, then builds and runs, each in a build folder of its own:
#   build/       the Release build and every test;
#   build-asan/  every test again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   build-fuzz/  the fuzz targets, each run for MDFE_FUZZ_SECONDS (60) seconds.
# In CI (CI=true) each test program is one CTest test: what a program sets up
# once (keys made with openssl, a peer's output) is then made once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

common=(-G Ninja)
if [ "${CI:-}" = true ]; then
  common+=(-DMDFE_TEST_PER_PROGRAM=ON)
fi

stage() { echo "run-tests: $1 ($(date -u +%H:%M:%S))"; }

stage "Release build"
cmake -S . -B build "${common[@]}" -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
stage "Release tests"
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitized build: asserts on, -Og without debug information beyond line
# tables (ASan's reports name file and line), no benchmarks. -Og rather than
# -O1: it builds in less time, and it is optimised enough for every check to
# stay (UBSan's object-size check needs optimisation; -O0 would drop it).
stage "sanitized build"
cmake -S . -B build-asan "${common[@]}" -DMDFE_SANITIZE=ON -DMDFE_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-Og -g1" -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1"
cmake --build build-asan -j "$jobs"
stage "sanitized tests"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

stage "fuzzers"
bash fuzz/run.sh "${MDFE_FUZZ_SECONDS:-60}"

stage "done"
echo "run-tests: all tests passed"

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the fuzzers' short run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash fuzz/run.sh "${MDFE_FUZZ_SECONDS:-60}"
echo "run-tests: all tests passed"

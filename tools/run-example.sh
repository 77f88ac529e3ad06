#!/usr/bin/env bash
# Installs what is missing, builds the libraries and runs the example host on the bundled samples.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
bash examples/run.sh build

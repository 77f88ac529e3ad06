#!/usr/bin/env bash
# Renders every page of the MDF-e editor's window to PNG files for review,
# under build/pages/orquelin/ (one file per page, nested pages included).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j4 --target orquelin-render-pages
out=build/pages/orquelin
rm -rf "$out"
QT_QPA_PLATFORM=offscreen build/editor/orquelin/orquelin-render-pages "$out" 2> >(grep -v propagateSizeHints >&2)
echo "render-editor-pages: $(ls "$out" | wc -l) pages in $out"

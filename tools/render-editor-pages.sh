#!/usr/bin/env bash
# Renders every page of every program's window to PNG files for review, under
# build/pages/<program>/ (one file per page, nested pages included). Names
# given on the command line ("orquelin") render only those programs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 3 --target mdfe-render-pages
out=build/pages
for p in "$@"; do rm -rf "${out:?}/$p"; done
[ $# -gt 0 ] || rm -rf "$out"
QT_QPA_PLATFORM=offscreen build/bin/mdfe-render-pages "$out" "$@" 2> >(grep -v propagateSizeHints >&2) >/dev/null
for d in "$out"/*/; do echo "render-editor-pages: $(ls "$d" | wc -l) pages in $d"; done

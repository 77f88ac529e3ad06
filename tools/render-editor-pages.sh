#!/usr/bin/env bash
# Renders every page of every program's window to PNG files for review, under
# build/pages/<program>/ (one file per page, nested pages included). Names
# given on the command line ("orquelin") render only those programs.
#
#   --screen 1366x768   renders the windows as they are maximized on such a
#                       screen (a 32 px panel, a 30 px title bar), under
#                       build/pages/1366x768/<program>/
set -euo pipefail
cd "$(dirname "$0")/.."
screen=()
out=build/pages
if [ "${1:-}" = --screen ]; then
  [ $# -ge 2 ] || { echo "usage: $0 [--screen WIDTHxHEIGHT] [program...]" >&2; exit 2; }
  screen=(--screen "$2")
  out=build/pages/$2
  shift 2
fi
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 3 --target mdfe-render-pages
for p in "$@"; do rm -rf "${out:?}/$p"; done
if [ $# -eq 0 ]; then
  # Only the programs' folders: the tests keep their own pictures under build/pages too.
  for d in "$out"/*/; do
    [ -d "$d" ] && [ -n "$(ls "$d"/[0-9][0-9]-*.png 2>/dev/null)" ] && rm -rf "$d"
  done
fi
QT_QPA_PLATFORM=offscreen build/bin/mdfe-render-pages "${screen[@]}" "$out" "$@" \
  2> >(grep -v propagateSizeHints >&2) >/dev/null
for d in "$out"/*/; do
  [ -n "$(ls "$d"/[0-9][0-9]-*.png 2>/dev/null)" ] && echo "render-editor-pages: $(ls "$d" | wc -l) pages in $d"
done
exit 0

#!/bin/sh
# expand-binding.sh OUTPUT SOURCE CLANG_FORMAT COMPILER [FLAGS...]
#
# Preprocesses SOURCE, keeps only the text that comes from SOURCE itself (its
# macros expanded, nothing of the headers it includes) and writes it to
# OUTPUT, formatted with CLANG_FORMAT unless that is empty.
set -eu
output=$1
source=$2
format=$3
shift 3
mkdir -p "$(dirname "$output")"
# Taken in as an included file (a header's #pragma once is then in place);
# line markers ('# 12 "file" 2') tell which file the lines that follow come from.
"$@" -E -x c++ -include "$source" /dev/null |
  awk -v file="\"$source\"" '$1 == "#" && $2 ~ /^[0-9]+$/ { keep = ($3 == file); next } keep && NF' > "$output.tmp"
if [ -n "$format" ]; then
  "$format" --style="{BasedOnStyle: Google, ColumnLimit: 120}" --assume-filename="$output" < "$output.tmp" > "$output"
  rm -f "$output.tmp"
else
  mv "$output.tmp" "$output"
fi

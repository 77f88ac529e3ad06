#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, ASan, UBSan) in build-fuzz/
# and runs each for SECONDS (default 60). Seeds are made here (certificates by
# a seed maker on the test core), or copied from a target's seeds/ folder; a
# target's <name>.dict, when present, is its dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))

mkdir -p build-fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DMDFE_BUILD_FUZZ=ON -DMDFE_SANITIZE=ON \
  -DMDFE_BUILD_TESTS=OFF -DMDFE_BUILD_UI=OFF -DMDFE_BUILD_BENCH=OFF > build-fuzz/configure.log 2>&1 ||
  { cat build-fuzz/configure.log; exit 1; }
cmake --build build-fuzz -j "$jobs" --target mdfe_fuzzers

seeds() {  # seeds for a target, by name
  local dir=$1 name=$2
  case "$name" in
    fuzz_der)
      build-fuzz/fuzz/der/make_der_seeds "$dir"
      ;;
    fuzz_xml)
      cp fuzz/xml/seeds/*.xml "$dir/"
      # The same documents in the other encodings the parser detects or is told.
      { printf '<?xml version="1.0" encoding="UTF-16"?>'; cat fuzz/xml/seeds/namespaces.xml; } > "$dir/utf16.txt"
      { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$dir/utf16.txt"; } > "$dir/utf16le-mark.xml"
      { printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE "$dir/utf16.txt"; } > "$dir/utf16be-mark.xml"
      iconv -f UTF-8 -t UTF-16BE "$dir/utf16.txt" > "$dir/utf16be.xml"
      rm -f "$dir/utf16.txt"
      sed 's/encoding="UTF-8"/encoding="windows-1252"/' fuzz/xml/seeds/mdfe.xml |
        iconv -f UTF-8 -t WINDOWS-1252 > "$dir/windows-1252.xml"
      ;;
    fuzz_reply)
      cp fuzz/reply/seeds/*.xml "$dir/"
      ;;
  esac
}

# The targets run side by side, so the whole run takes SECONDS, not SECONDS per target.
pids=()
names=()
for target in build-fuzz/fuzz/*/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds "$corpus" "$name"
  dict="fuzz/$(basename "$(dirname "$target")")/$name.dict"
  options=()
  [ -f "$dict" ] && options+=(-dict="$dict")
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=40000 -print_final_stats=1 "${options[@]}" "$corpus" \
    2> "build-fuzz/$name.log" &
  pids+=($!)
  names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $name found nothing"
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$name.log" || true
  else
    echo "fuzz: $name FAILED" >&2
    tail -50 "build-fuzz/$name.log" >&2
    failed=1
  fi
done
exit $failed

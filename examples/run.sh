#!/usr/bin/env bash
# Runs the example hosts against the bundled samples.
#   bash examples/run.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: run.sh <build folder>}"
build="$(cd "$build" && pwd)"
out="$build/out"
mkdir -p "$out"

echo "== xml_roundtrip: load the sample MDF-e and write it back"
"$build/examples/xml_roundtrip/xml_roundtrip" "$here/data/mdfe-sample.xml" "$out/mdfe-sample-roundtrip.xml"
echo "The document written back is $out/mdfe-sample-roundtrip.xml"

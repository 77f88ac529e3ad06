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
"$build/examples/xml_roundtrip/xml_roundtrip" "$here/data/mdfe-exemplo.xml" "$out/mdfe-exemplo-roundtrip.xml"
echo "The document written back is $out/mdfe-exemplo-roundtrip.xml"

# Signing: a throw-away certificate store with a test certificate generated
# now (its key is removed on exit), the access key of the sample MDF-e built
# and the document signed through libSelvarin's C header.
host="$build/example-host"   # the example's own folder: its "folder of the host program"
example="$host/mdfe-assinar-exemplo"
if [ ! -x "$example" ]; then
  echo "examples: $example is not built" >&2
  exit 1
fi
data_home="$(mktemp -d)"
trap 'rm -rf "$data_home"' EXIT
store="$data_home/mdfe/MY"
mkdir -p "$store"
chmod 700 "$data_home"
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$data_home/key.pem" 2>/dev/null
openssl req -x509 -new -key "$data_home/key.pem" -sha256 -days 30 \
  -subj "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181/O=Transportes Exemplo" \
  -out "$data_home/certificate.pem" 2>/dev/null
(umask 077 && cat "$data_home/certificate.pem" "$data_home/key.pem" > "$store/exemplo.pem")
rm -f "$data_home/key.pem"

signed="$host/mdfe-exemplo-assinado.xml"
certificate="$host/certificado-de-teste.pem"   # public part only, to check the signature later
cp "$data_home/certificate.pem" "$certificate"

echo "== sign: build the access key and sign the sample MDF-e with a test certificate"
XDG_DATA_HOME="$data_home" "$example" "$here/data/mdfe-exemplo.xml" "$signed"
echo "The signed document is $signed"
if xmlsec1 --verify --id-attr:Id infMDFe --trusted-pem "$certificate" "$signed" >/dev/null 2>&1; then
  echo "xmlsec1 --verify: the signature is valid"
else
  echo "xmlsec1 --verify: the signature does NOT verify" >&2
  exit 1
fi

# Printing: the DAMDFE of the signed document, to a PDF file, through the
# printing program's print core (no display needed).
printer="$host/mdfe-imprimir-exemplo"
if [ ! -x "$printer" ]; then
  echo "examples: $printer is not built" >&2
  exit 1
fi
echo "== print: the DAMDFE of the signed MDF-e, to PDF"
"$printer" "$signed" "$here/data/logo-exemplo.bmp" "$host/damdfe-exemplo.pdf"

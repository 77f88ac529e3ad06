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
loopback_pid=""
trap '[ -z "$loopback_pid" ] || kill "$loopback_pid" 2>/dev/null; rm -rf "$data_home"' EXIT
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

# Transmission: the signed sample goes out as a one-document enviMDFe batch
# through libPondaviz's C header, to a loopback stand-in of the homologation
# host (a certificate for its fixed name from a throw-away CA that the user's
# trust folder holds; it asks for the client certificate and answers a
# retEnviMDFe), reached through a loopback CONNECT proxy that
# "proxy_config.res" names. Nothing leaves the machine.
transmit="$host/mdfe-transmitir-exemplo"
stand_in="$build/loopback/mdfe-loopback"
for program in "$transmit" "$stand_in"; do
  if [ ! -x "$program" ]; then
    echo "examples: $program is not built" >&2
    exit 1
  fi
done
authority="mdfe-homologacao.svrs.rs.gov.br"
trust="$data_home/mdfe/CA"
mkdir -p "$trust"
newkey=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${newkey[@]}" -keyout "$data_home/ca.key" -out "$trust/autoridade-de-teste.pem" \
  -subj "/O=Autoridade de Teste/CN=Raiz de Teste" -days 2 2>/dev/null
openssl req "${newkey[@]}" -keyout "$data_home/server.key" -out "$data_home/server.csr" \
  -subj "/CN=$authority" -addext "subjectAltName=DNS:$authority" 2>/dev/null
openssl x509 -req -in "$data_home/server.csr" -CA "$trust/autoridade-de-teste.pem" -CAkey "$data_home/ca.key" \
  -CAcreateserial -days 2 -copy_extensions copy -out "$data_home/server.pem" 2>/dev/null
rm -f "$data_home/ca.key"

"$stand_in" --certificate "$data_home/server.pem" --key "$data_home/server.key" \
  --reply "$here/data/resposta-recepcao-lote.xml" --route "$authority:443" --requests 1 --seconds 60 \
  > "$data_home/stand-in.log" 2>&1 &
loopback_pid=$!
proxy=""
for _ in $(seq 100); do
  proxy="$(sed -n 's/^proxy \(127\.0\.0\.1:[0-9]*\)$/\1/p' "$data_home/stand-in.log")"
  [ -n "$proxy" ] && break
  sleep 0.1
done
if [ -z "$proxy" ]; then
  echo "examples: the loopback stand-in did not start" >&2
  cat "$data_home/stand-in.log" >&2
  exit 1
fi
echo "== transmit: send the signed sample as a batch to a loopback stand-in of $authority"
echo "The stand-in listens at $(sed -n 's/^servidor //p' "$data_home/stand-in.log"), the proxy at $proxy"
XDG_DATA_HOME="$data_home" "$transmit" "$signed" "$proxy"
wait "$loopback_pid" || true
loopback_pid=""
sed -n 's/^\(pedido\|proxy:\)/The stand-in saw: \1/p' "$data_home/stand-in.log"

# The batch and the reply against the official schemas; the signature
# inside the batch still verifies.
schemas="$here/../schemas/PL_MDFe_300a"
batch="$host/456789012345-env-lote.xml"
reply="$host/456789012345-ret-lote.xml"
xmllint --noout --schema "$schemas/enviMDFe_v3.00.xsd" "$batch"
xmllint --noout --schema "$schemas/retEnviMDFe_v3.00.xsd" "$reply"
if xmlsec1 --verify --id-attr:Id infMDFe --trusted-pem "$certificate" "$batch" >/dev/null 2>&1; then
  echo "xmlsec1 --verify: the signature inside the batch is valid"
else
  echo "xmlsec1 --verify: the signature inside the batch does NOT verify" >&2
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

// The public half of the key operation: whether a signature was made by the
// private key of a certificate. OpenSSL performs the RSA operation, as it
// performs the private one (detail/openssl_private_key.h); the key is the
// engine's own reading of the certificate, never OpenSSL's.
#pragma once

#include "xmlsig/crypto/key_material.h"
#include "xmlsig/crypto/private_key.h"

namespace mdfe::platform {

// Whether `signature` is the RSASSA-PKCS1-v1_5 (RFC 3447) signature of
// `digest`, a digest of `hash`, under `key`: the DigestInfo of `hash` must
// be the one the signature carries. A key OpenSSL refuses, a signature of
// another length than the modulus, or a digest of the wrong size: false.
bool RsaSignatureHolds(const sv::TSvRSAKeyMaterial& key, sv::HashAlgorithm hash, const sv::Octets& digest,
                       const sv::Octets& signature);

}  // namespace mdfe::platform

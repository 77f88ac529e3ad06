// The private half of a key pair. The engine never sees private key octets:
// the platform key store behind this interface performs the one operation the
// signer needs, and the certificate that owns the key hands it out.
#pragma once

#include "xmlsig/core/text.h"

namespace sv {

enum class HashAlgorithm { MD5, SHA1, SHA224, SHA256, SHA384, SHA512, RIPEMD160 };

class PrivateKeyOperation {
public:
  virtual ~PrivateKeyOperation() = default;

  // RSASSA-PKCS1-v1_5 (RFC 3447) over a digest that the caller already
  // computed: the DER DigestInfo of `hash` is prefixed here. The result is the
  // big-endian signature of the modulus length. Any refusal of the key store
  // raises ESvXMLSecurityError with the store's reason.
  virtual Octets SignDigest(HashAlgorithm hash, const Octets& digest) const = 0;

  // Size of the modulus in bits (1024, 2048, 4096, ...).
  virtual int KeyBits() const = 0;
};

}  // namespace sv

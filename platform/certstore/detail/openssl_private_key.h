// Inside platform/ only: the store's private keys as OpenSSL holds them. The
// signer sees them as sv::PrivateKeyOperation; the HTTPS client reaches the
// EVP_PKEY here to bind the same store row to its TLS connection. No OpenSSL
// header is needed to include this one.
#pragma once

#include <memory>

#include "xmlsig/crypto/private_key.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_md_st EVP_MD;

namespace mdfe::platform::detail {

struct EvpPkeyFree {
  void operator()(EVP_PKEY* key) const noexcept;
};
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;

// An RSA private key. OpenSSL wipes the key material when it is freed, which
// happens when the last holder of the store row lets go of it.
class OpenSslPrivateKey final : public sv::PrivateKeyOperation {
public:
  explicit OpenSslPrivateKey(EvpPkeyPtr key);

  // RSASSA-PKCS1-v1_5: EVP_PKEY_sign with the signature digest set, so that
  // OpenSSL adds the DigestInfo. Big-endian, the modulus length.
  sv::Octets SignDigest(sv::HashAlgorithm hash, const sv::Octets& digest) const override;
  int KeyBits() const override;

  // Valid while this object lives; callers that keep it take their own reference.
  EVP_PKEY* Native() const noexcept { return key_.get(); }

private:
  EvpPkeyPtr key_;
};

// OpenSSL's digest of `hash`, which signing and checking a signature name
// alike; null for none.
const EVP_MD* OpenSslDigestOf(sv::HashAlgorithm hash) noexcept;

// The EVP_PKEY behind a store row's key; null for a key that is not OpenSSL's.
EVP_PKEY* NativeKeyOf(const sv::PrivateKeyOperation& key) noexcept;

}  // namespace mdfe::platform::detail

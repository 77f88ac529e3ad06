/*
 * Checks RSASSA-PKCS1-v1_5 signatures against a public key rebuilt from the engine's modulus and
 * exponent. PublicKey reads the big-endian octets as BIGNUMs, packs them as OSSL_PARAMs and asks
 * OpenSSL for an RSA public key. Holds checks the digest and signature lengths before running
 * EVP_PKEY_verify. RsaSignatureHolds wraps Holds so that OpenSSL's error queue is cleared on every
 * path. Each OpenSSL object is held with its own deleter, so early returns free it.
 */
#include "platform/certstore/signature_check.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>

#include "platform/certstore/detail/openssl_private_key.h"

namespace mdfe::platform {

namespace {

struct BnFree {
  void operator()(BIGNUM* n) const noexcept { BN_free(n); }
};
struct ParamBldFree {
  void operator()(OSSL_PARAM_BLD* b) const noexcept { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const noexcept { OSSL_PARAM_free(p); }
};
struct CtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const noexcept { EVP_PKEY_CTX_free(ctx); }
};

std::unique_ptr<BIGNUM, BnFree> Number(const sv::Octets& bigEndian) {
  // BN_bin2bn reads the octets as an unsigned big-endian number; it returns null when allocation
  // fails, and PublicKey checks for that.
  return std::unique_ptr<BIGNUM, BnFree>(BN_bin2bn(bigEndian.data(), static_cast<int>(bigEndian.size()), nullptr));
}

// The public key from its two numbers; none when OpenSSL takes no key from them.
detail::EvpPkeyPtr PublicKey(const sv::TSvRSAKeyMaterial& key) {
  const auto n = Number(key.Modulus());
  const auto e = Number(key.Exponent());
  std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> build(OSSL_PARAM_BLD_new());
  if (!n || !e || !build || OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
    return nullptr;
  // The builder only references n and e until this conversion, so both must still be alive here.
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(build.get()));
  std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* made = nullptr;
  // EVP_PKEY_PUBLIC_KEY selects only n and e; no private parts are expected.
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &made, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    return nullptr;
  return detail::EvpPkeyPtr(made);
}

bool Holds(const sv::TSvRSAKeyMaterial& key, sv::HashAlgorithm hash, const sv::Octets& digest,
           const sv::Octets& signature) {
  const EVP_MD* md = detail::OpenSslDigestOf(hash);
  if (md == nullptr || static_cast<int>(digest.size()) != EVP_MD_get_size(md)) return false;
  const auto publicKey = PublicKey(key);
  // Example: a 1024-bit key needs exactly 128 octets, matching the zero-padded length SignDigest
  // produces.
  if (!publicKey || static_cast<int>(signature.size()) != EVP_PKEY_get_size(publicKey.get())) return false;
  std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(publicKey.get(), nullptr));
  if (!ctx || EVP_PKEY_verify_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_CTX_set_signature_md(ctx.get(), md) != 1)
    return false;
  // Only 1 means the signature matches; 0 is a mismatch and a negative value is an error, and both
  // give false.
  return EVP_PKEY_verify(ctx.get(), signature.data(), signature.size(), digest.data(), digest.size()) == 1;
}

}  // namespace

bool RsaSignatureHolds(const sv::TSvRSAKeyMaterial& key, sv::HashAlgorithm hash, const sv::Octets& digest,
                       const sv::Octets& signature) {
  const bool holds = Holds(key, hash, digest, signature);
  ERR_clear_error();  // a signature that does not hold leaves OpenSSL's reasons queued
  return holds;
}

}  // namespace mdfe::platform

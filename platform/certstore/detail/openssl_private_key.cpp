/*
 * Signs digests that were computed elsewhere with an RSA private key held as an OpenSSL EVP_PKEY,
 * giving RSASSA-PKCS1-v1_5 signatures. SignDigest maps the hash to an OpenSSL digest through
 * OpenSslDigestOf, checks the digest length and the key type, then calls EVP_PKEY_sign twice, once
 * for the length and once for the signature. Every OpenSSL failure goes through Fail, which throws
 * with OpenSSL's first queued reason. NativeKeyOf hands out the EVP_PKEY only when the abstract
 * key really is an OpenSslPrivateKey.
 */
#include "platform/certstore/detail/openssl_private_key.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>

#include "xmlsig/core/errors.h"

namespace mdfe::platform::detail {

namespace {

struct CtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const noexcept { EVP_PKEY_CTX_free(ctx); }
};

// OpenSSL's reason for the failure: the first error queued, which names the
// cause (later ones name the layers it passed through); the step that failed
// when OpenSSL queued none. The error queue is left empty.
[[noreturn]] void Fail(const char* step) {
  const unsigned long first = ERR_get_error();
  ERR_clear_error();
  std::string reason = step;
  if (first != 0) {
    // ERR_error_string_n truncates the text to fit these 256 octets and always ends it with a NUL.
    char text[256];
    ERR_error_string_n(first, text, sizeof text);
    reason = text;
  }
  throw sv::ESvXMLSecurityError("Private key operation failed: " + reason);
}

}  // namespace

const EVP_MD* OpenSslDigestOf(sv::HashAlgorithm hash) noexcept {
  switch (hash) {
    case sv::HashAlgorithm::MD5: return EVP_md5();
    case sv::HashAlgorithm::SHA1: return EVP_sha1();
    case sv::HashAlgorithm::SHA224: return EVP_sha224();
    case sv::HashAlgorithm::SHA256: return EVP_sha256();
    case sv::HashAlgorithm::SHA384: return EVP_sha384();
    case sv::HashAlgorithm::SHA512: return EVP_sha512();
    case sv::HashAlgorithm::RIPEMD160: return EVP_ripemd160();
  }
  // A value outside the listed enumerators falls out of the switch; SignDigest and the signature
  // check both read null as an unsupported hash.
  return nullptr;
}

void EvpPkeyFree::operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }

OpenSslPrivateKey::OpenSslPrivateKey(EvpPkeyPtr key) : key_(std::move(key)) {}

sv::Octets OpenSslPrivateKey::SignDigest(sv::HashAlgorithm hash, const sv::Octets& digest) const {
  const EVP_MD* md = OpenSslDigestOf(hash);
  if (!md) throw sv::ESvXMLSecurityError("Hash algorithm not supported.");
  // Example: SHA256 expects 32 octets, so a 20-octet digest is refused here, and the message gives
  // both sizes.
  if (static_cast<int>(digest.size()) != EVP_MD_get_size(md))
    throw sv::ESvXMLSecurityError("Private key operation failed: the digest has " + std::to_string(digest.size()) +
                                  " octets, " + std::to_string(EVP_MD_get_size(md)) + " expected");
  // Checked before any context is made, so an EC key gets this message rather than an OpenSSL
  // reason.
  if (EVP_PKEY_get_base_id(key_.get()) != EVP_PKEY_RSA) throw sv::ESvXMLSecurityError("RSA key data expected.");
  std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
  if (!ctx || EVP_PKEY_sign_init(ctx.get()) <= 0) Fail("signing context");
  if (EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) Fail("PKCS #1 padding");
  if (EVP_PKEY_CTX_set_signature_md(ctx.get(), md) <= 0) Fail("signature digest");
  std::size_t length = 0;
  // With a null buffer, EVP_PKEY_sign only reports the largest possible length; the second call
  // writes the signature and sets `length` to the octets it actually wrote.
  if (EVP_PKEY_sign(ctx.get(), nullptr, &length, digest.data(), digest.size()) <= 0) Fail("signature length");
  sv::Octets signature(length);
  if (EVP_PKEY_sign(ctx.get(), signature.data(), &length, digest.data(), digest.size()) <= 0) Fail("signature");
  signature.resize(length);
  // PKCS #1 signatures are exactly as long as the modulus; keep leading zero octets.
  const auto modulus = static_cast<std::size_t>(EVP_PKEY_get_size(key_.get()));
  // Example: a 2048-bit key has a 256-octet modulus, so a 255-octet result gets one zero octet in
  // front.
  if (signature.size() < modulus) signature.insert(signature.begin(), modulus - signature.size(), 0);
  return signature;
}

int OpenSslPrivateKey::KeyBits() const { return EVP_PKEY_get_bits(key_.get()); }

EVP_PKEY* NativeKeyOf(const sv::PrivateKeyOperation& key) noexcept {
  // dynamic_cast yields null for any other PrivateKeyOperation, so keys from other sources give
  // null instead of a wrong pointer.
  const auto* ours = dynamic_cast<const OpenSslPrivateKey*>(&key);
  return ours ? ours->Native() : nullptr;
}

}  // namespace mdfe::platform::detail

#include "platform/https/detail/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "platform/certstore/detail/openssl_private_key.h"

namespace mdfe::platform::detail {

namespace {

X509Ptr FromDer(const sv::Octets& der) {
  const unsigned char* p = der.data();
  X509Ptr certificate(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  ERR_clear_error();
  return certificate;
}

[[noreturn]] void Refuse(const char* why) {
  throw HttpsError(HttpsFailure::Tls, std::string("O certificado do cliente não pode ser usado: ") + why + ".");
}

}  // namespace

TlsContextSetup::TlsContextSetup(const HttpsClientIdentity* identity, TrustFolderContent trust, bool waiveDates)
    : trust_(std::move(trust)), waiveDates_(waiveDates) {
  if (!identity) return;
  certificate_ = FromDer(identity->certificate);
  if (!certificate_) Refuse("o certificado não pôde ser lido");
  for (const sv::Octets& der : identity->chain) {
    X509Ptr link = FromDer(der);
    if (!link) Refuse("um certificado da cadeia não pôde ser lido");
    chain_.push_back(std::move(link));
  }
  keyOwner_ = identity->key;
  key_ = keyOwner_ ? NativeKeyOf(*keyOwner_) : nullptr;
  if (!key_) Refuse("não há chave privada para ele");
}

TlsContextSetup::~TlsContextSetup() = default;

bool TlsContextSetup::Apply(void* sslContext) const noexcept {
  auto* ctx = static_cast<SSL_CTX*>(sslContext);
  bool ok = true;
  if (certificate_) {
    // The context takes its own references; ours stay valid for the call.
    ok = SSL_CTX_use_certificate(ctx, certificate_.get()) == 1 && SSL_CTX_use_PrivateKey(ctx, key_) == 1 &&
         SSL_CTX_check_private_key(ctx) == 1;
    for (const X509Ptr& link : chain_) ok = ok && SSL_CTX_add1_chain_cert(ctx, link.get()) == 1;
  }
  X509_STORE* store = SSL_CTX_get_cert_store(ctx);
  for (const X509Ptr& trusted : trust_.certificates) ok = ok && store && X509_STORE_add_cert(store, trusted.get()) == 1;
  // Only the dates: the chain up to a trusted certificate is still required.
  if (waiveDates_) ok = ok && X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(ctx), X509_V_FLAG_NO_CHECK_TIME) == 1;
  ERR_clear_error();
  return ok;
}

}  // namespace mdfe::platform::detail

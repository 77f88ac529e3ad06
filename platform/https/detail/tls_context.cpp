#include "platform/https/detail/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <map>
#include <mutex>

#include "platform/certstore/detail/openssl_private_key.h"

namespace mdfe::platform::detail {

namespace {

// Chains longer than this are no chain a certification authority issues.
constexpr int kMaxChainLength = 10;

// Decoding a certificate, its public key above all, costs OpenSSL more than
// the rest of a connection's setup, and a host sends with the same store row
// call after call: the certificates decoded lately are kept by their bytes
// (never changed once decoded, so they are shared) and handed out again.
X509Ptr FromDer(const sv::Octets& der) {
  constexpr std::size_t kKept = 16;
  static std::mutex mutex;
  static std::map<sv::Octets, X509Ptr> kept;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = kept.find(der); found != kept.end() && X509_up_ref(found->second.get()) == 1)
      return X509Ptr(found->second.get());
  }
  const unsigned char* p = der.data();
  X509Ptr certificate(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  ERR_clear_error();
  if (certificate && X509_up_ref(certificate.get()) == 1) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (kept.size() >= kKept) kept.clear();
    if (!kept.emplace(der, X509Ptr(certificate.get())).second) X509_free(certificate.get());
  }
  return certificate;
}

sv::Octets ToDer(X509* certificate) {
  unsigned char* out = nullptr;
  const int length = i2d_X509(certificate, &out);
  if (length <= 0) return {};
  sv::Octets der(out, out + length);
  OPENSSL_free(out);
  return der;
}

[[noreturn]] void Refuse(const char* why) {
  throw HttpsError(HttpsFailure::Tls, std::string("O certificado do cliente não pode ser usado: ") + why + ".");
}

struct StackFree {
  void operator()(STACK_OF(X509) * stack) const noexcept { sk_X509_pop_free(stack, X509_free); }
};
struct StoreContextFree {
  void operator()(X509_STORE_CTX* context) const noexcept { X509_STORE_CTX_free(context); }
};

// The issuers of `leaf` as OpenSSL's chain building finds them, among the
// untrusted `candidates` and the trusted store, up to a trusted certificate
// or as far as they go; a self-signed root at the end is left out (the
// server has it, or it is no use to it).
std::vector<X509Ptr> BuildChain(X509* leaf, const std::vector<sv::Octets>& candidates, X509_STORE* trusted) {
  std::vector<X509Ptr> chain;
  const std::unique_ptr<STACK_OF(X509), StackFree> untrusted(sk_X509_new_null());
  const std::unique_ptr<X509_STORE_CTX, StoreContextFree> context(X509_STORE_CTX_new());
  if (!untrusted || !context) return chain;
  for (const sv::Octets& der : candidates) {
    X509Ptr candidate = FromDer(der);
    if (candidate && sk_X509_push(untrusted.get(), candidate.get()) > 0) candidate.release();
  }
  if (X509_STORE_CTX_init(context.get(), trusted, leaf, untrusted.get()) != 1) {
    ERR_clear_error();
    return chain;
  }
  X509_STORE_CTX_set_depth(context.get(), kMaxChainLength);
  // Whether it verifies does not matter here: the chain found so far is kept.
  X509_verify_cert(context.get());
  const std::unique_ptr<STACK_OF(X509), StackFree> found(X509_STORE_CTX_get1_chain(context.get()));
  ERR_clear_error();
  const int count = found ? sk_X509_num(found.get()) : 0;
  for (int i = 1; i < count; ++i) {
    X509* link = sk_X509_value(found.get(), i);
    if (i == count - 1 && X509_self_signed(link, 0) == 1) break;
    if (X509_up_ref(link) == 1) chain.emplace_back(link);
  }
  ERR_clear_error();
  return chain;
}

int ContextIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

}  // namespace

TlsContextSetup::TlsContextSetup(const HttpsClientIdentity* identity, std::shared_ptr<const TrustStore> trust,
                                 bool waiveHostNameAndDates, std::string hostName)
    : trust_(std::move(trust)), waive_(waiveHostNameAndDates), hostName_(std::move(hostName)) {
  if (!identity) return;
  certificate_ = FromDer(identity->certificate);
  if (!certificate_) Refuse("o certificado não pôde ser lido");
  for (const sv::Octets& der : identity->chain) {
    X509Ptr link = FromDer(der);
    if (!link) Refuse("um certificado da cadeia não pôde ser lido");
    chain_.push_back(std::move(link));
  }
  if (chain_.empty() && trust_) chain_ = BuildChain(certificate_.get(), identity->issuers, trust_->Get());
  keyOwner_ = identity->key;
  key_ = keyOwner_ ? NativeKeyOf(*keyOwner_) : nullptr;
  if (!key_) Refuse("não há chave privada para ele");
}

TlsContextSetup::~TlsContextSetup() = default;

std::vector<sv::Octets> TlsContextSetup::SentChain() const {
  std::vector<sv::Octets> chain;
  for (const X509Ptr& link : chain_) chain.push_back(ToDer(link.get()));
  return chain;
}

void TlsContextSetup::OnInfo(const SSL* ssl, int where, int value) {
  // An alert the server sent (not one this side sent), or a step of the
  // handshake: the one that has just read a CertificateRequest.
  const bool alert = (where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT;
  const bool asked = (where & SSL_CB_LOOP) != 0 && SSL_get_state(ssl) == TLS_ST_CR_CERT_REQ;
  if (!alert && !asked) return;
  SSL_CTX* ctx = SSL_get_SSL_CTX(ssl);
  const auto* setup = static_cast<const TlsContextSetup*>(ctx ? SSL_CTX_get_ex_data(ctx, ContextIndex()) : nullptr);
  if (!setup) return;
  if (alert) setup->alert_ = value & 0xFF;  // the level is in the high octet
  if (asked) setup->certificateRequested_ = true;
}

bool TlsContextSetup::Apply(void* sslContext) const noexcept {
  auto* ctx = static_cast<SSL_CTX*>(sslContext);
  bool ok = ContextIndex() >= 0 && SSL_CTX_set_ex_data(ctx, ContextIndex(), const_cast<TlsContextSetup*>(this)) == 1;
  SSL_CTX_set_info_callback(ctx, &TlsContextSetup::OnInfo);
  // The process's kept store, in place of the empty one libcurl made.
  if (trust_) SSL_CTX_set1_cert_store(ctx, trust_->Get());
  if (certificate_) {
    // The context takes its own references; ours stay valid for the call.
    ok = ok && SSL_CTX_use_certificate(ctx, certificate_.get()) == 1 && SSL_CTX_use_PrivateKey(ctx, key_) == 1 &&
         SSL_CTX_check_private_key(ctx) == 1;
    for (const X509Ptr& link : chain_) ok = ok && SSL_CTX_add1_chain_cert(ctx, link.get()) == 1;
  }
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
  if (waive_) {
    // Only the dates (libcurl leaves out the name), and only for this
    // connection: the chain up to a trusted certificate is still required,
    // and the kept store is left as it is.
    ok = ok && X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_NO_CHECK_TIME) == 1;
  } else if (!hostName_.empty()) {
    // The name checked with the chain, so that a wrong one is told as such
    // (libcurl checks it again afterwards).
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    ok = ok && (X509_VERIFY_PARAM_set1_ip_asc(param, hostName_.c_str()) == 1 ||
                X509_VERIFY_PARAM_set1_host(param, hostName_.c_str(), hostName_.size()) == 1);
  }
  ERR_clear_error();
  return ok;
}

ServerCertificateIssue ServerCertificateIssueOf(long verifyResult) noexcept {
  switch (verifyResult) {
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return ServerCertificateIssue::Dates;
    case X509_V_OK:  // the chain held and libcurl's own check of the name failed
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return ServerCertificateIssue::Name;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_CERT_REJECTED:
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_CERT_CHAIN_TOO_LONG:
    case X509_V_ERR_PATH_LENGTH_EXCEEDED:
      return ServerCertificateIssue::Chain;
    default:
      return ServerCertificateIssue::Other;
  }
}

bool IsCertificateAlert(int description) noexcept {
  switch (description) {
    case SSL_AD_BAD_CERTIFICATE:
    case SSL_AD_UNSUPPORTED_CERTIFICATE:
    case SSL_AD_CERTIFICATE_REVOKED:
    case SSL_AD_CERTIFICATE_EXPIRED:
    case SSL_AD_CERTIFICATE_UNKNOWN:
    case SSL_AD_UNKNOWN_CA:
    case SSL_AD_CERTIFICATE_REQUIRED:
      return true;
    default:
      return false;
  }
}

std::string AlertName(int description) { return SSL_alert_desc_string_long(description); }

}  // namespace mdfe::platform::detail

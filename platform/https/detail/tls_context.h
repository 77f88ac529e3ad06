// What the HTTPS client puts into OpenSSL's context before the handshake:
// the kept trust store, the store row as the client certificate (its key
// straight from memory) with its chain, when the caller waives them no date
// checks, and a recorder of the alerts the server sends and of its asking
// for the client certificate. Inside platform/ only.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/https/detail/trust_store.h"
#include "platform/https/https_client.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct ssl_st SSL;

namespace mdfe::platform::detail {

class TlsContextSetup {
public:
  // Decodes the identity now and settles the chain it sends: the row's own,
  // or, when the row holds none, the issuers found among identity->issuers
  // and the trusted certificates (OpenSSL's chain building over `trust`).
  // Raises HttpsError (Tls) when its certificate cannot be read or its key is
  // not one of the store's own. Unless waived, the server's certificate must
  // name `hostName` (OpenSSL checks it with the chain).
  TlsContextSetup(const HttpsClientIdentity* identity, std::shared_ptr<const TrustStore> trust,
                  bool waiveHostNameAndDates, std::string hostName);
  ~TlsContextSetup();
  TlsContextSetup(const TlsContextSetup&) = delete;
  TlsContextSetup& operator=(const TlsContextSetup&) = delete;

  // `sslContext` is the SSL_CTX of the connection about to be made. False
  // when OpenSSL refuses the certificate or the key.
  bool Apply(void* sslContext) const noexcept;

  // The description code of the last alert the server sent on a connection
  // set up here (in the handshake or after it), or -1.
  int ReceivedAlert() const noexcept { return alert_.load(); }
  // Whether the server sent a CertificateRequest on a connection set up
  // here, in the handshake or in a renegotiation.
  bool CertificateRequested() const noexcept { return certificateRequested_.load(); }
  // The DER certificates sent after the client certificate.
  std::vector<sv::Octets> SentChain() const;

private:
  static void OnInfo(const SSL* ssl, int where, int value);

  X509Ptr certificate_;
  std::vector<X509Ptr> chain_;
  std::shared_ptr<const sv::PrivateKeyOperation> keyOwner_;  // keeps key_ alive
  EVP_PKEY* key_ = nullptr;
  std::shared_ptr<const TrustStore> trust_;
  bool waive_ = false;
  std::string hostName_;
  mutable std::atomic<int> alert_{-1};
  mutable std::atomic<bool> certificateRequested_{false};
};

// What a failed check of the server's certificate (OpenSSL's verification
// result) was about: its dates, its name, its chain, or something else.
enum class ServerCertificateIssue { Dates, Name, Chain, Other };
ServerCertificateIssue ServerCertificateIssueOf(long verifyResult) noexcept;

// Whether a TLS alert says the peer refused a certificate (bad, unsupported,
// revoked, expired, unknown, unknown CA, or one required and not sent).
bool IsCertificateAlert(int description) noexcept;
// OpenSSL's name of the alert ("unknown CA").
std::string AlertName(int description);

}  // namespace mdfe::platform::detail

// What the HTTPS client puts into OpenSSL's context before the handshake:
// the store row as the client certificate (its key straight from memory),
// the trust folder's certificates beside the system's, and, when the caller
// waives them, no date checks. Inside platform/ only.
#pragma once

#include <memory>
#include <vector>

#include "platform/https/detail/trust_store.h"
#include "platform/https/https_client.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace mdfe::platform::detail {

class TlsContextSetup {
public:
  // Decodes the identity now. Raises HttpsError (Tls) when its certificate
  // cannot be read or its key is not one of the store's own.
  TlsContextSetup(const HttpsClientIdentity* identity, TrustFolderContent trust, bool waiveDates);
  ~TlsContextSetup();
  TlsContextSetup(const TlsContextSetup&) = delete;
  TlsContextSetup& operator=(const TlsContextSetup&) = delete;

  // `sslContext` is the SSL_CTX of the connection about to be made. False
  // when OpenSSL refuses the certificate or the key.
  bool Apply(void* sslContext) const noexcept;

private:
  X509Ptr certificate_;
  std::vector<X509Ptr> chain_;
  std::shared_ptr<const sv::TSvPrivateKeyOperation> keyOwner_;  // keeps key_ alive
  EVP_PKEY* key_ = nullptr;
  TrustFolderContent trust_;
  bool waiveDates_ = false;
};

}  // namespace mdfe::platform::detail

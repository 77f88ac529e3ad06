// Gets a certificate's DER octets, its chain and its private key out of the
// containers the store accepts. OpenSSL does the unpacking; reading the
// certificate itself is the engine's business.
#pragma once

#include <string>
#include <vector>

#include "platform/certstore/detail/openssl_private_key.h"
#include "platform/certstore/detail/secret_bytes.h"

namespace mdfe::platform::detail {

enum class ContainerKind { Pem, Der, Pkcs12 };

// Why a key found in the file is not used.
enum class KeyIssue { None, NotPermitted, Encrypted, NotRsa, Mismatch, Unreadable };

struct ContainerContent {
  bool ok = false;
  std::string error;            // when !ok: why the file could not be read
  sv::Octets certificate;
  std::vector<sv::Octets> chain;
  EvpPkeyPtr key;               // set only when usable and matching the certificate
  KeyIssue keyIssue = KeyIssue::None;
};

// `keyPermitted`: the file's owner and mode allow its key to be used. When
// false a PEM key block is never decoded; a PKCS#12 key is decrypted by
// OpenSSL while it unpacks the file (it picks the certificate by its key),
// then dropped unused.
ContainerContent ReadContainer(ContainerKind kind, const SecretBytes& bytes, bool keyPermitted);

}  // namespace mdfe::platform::detail

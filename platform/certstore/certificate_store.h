// The current user's personal certificate store ("MY"): the folder
// ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/MY/, one row per regular file, in
// byte-wise order of the file names so that a row index stays the same
// between calls. Both libraries list the store through this one class, and
// the row a user picks is the object handed to the signer and the HTTPS client.
//
//   *.pem, *.crt  the first CERTIFICATE block is the row's certificate, later
//                 ones its chain; an unencrypted "PRIVATE KEY" (PKCS#8) or
//                 "RSA PRIVATE KEY" (PKCS#1) block is its key
//   *.der, *.cer  a certificate only (DER, or one PEM CERTIFICATE block)
//   *.p12, *.pfx  PKCS#12 with an empty password (older RC2 and RC4
//                 encryptions included)
//
// A key is used only when the file belongs to the user and has no group or
// other permission bits, and only when it is the private half of the
// certificate's RSA key. A file that cannot be read is skipped with a message
// and the listing goes on; hidden files (".name") are not looked at.
//
// Every listing reads every file. What a file decodes to (its certificate,
// its key set up for signing, the certificate as the engine reads it) is
// kept in the process and handed out again as long as the file's kind, its
// permission check and its bytes are exactly those it was decoded from; two
// listings of an unchanged file give rows that share one key object and one
// engine certificate.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "xmlsig/crypto/private_key.h"

namespace sv {
class TSvX509Certificate;
}

namespace mdfe::platform {

struct CertificateRow {
  std::string fileName;              // the file's name inside the store folder
  sv::Octets certificate;            // DER, for the engine's X.509 reader
  std::vector<sv::Octets> chain;     // DER, in the order the file holds them
  std::shared_ptr<const sv::PrivateKeyOperation> privateKey;  // empty: no usable key
  // The certificate as the engine reads it, with privateKey attached and the
  // store folder's name as its store name; none when the engine rejects
  // the certificate, and engineError says why.
  std::shared_ptr<const sv::TSvX509Certificate> engineCertificate;
  std::string engineError;

  bool HasPrivateKey() const { return privateKey != nullptr; }
};

// Something the user should be told about one file (Portuguese, one sentence).
struct StoreMessage {
  std::string fileName;
  std::string text;
};

struct StoreListing {
  std::vector<CertificateRow> rows;
  std::vector<StoreMessage> messages;
};

class CertificateStore {
public:
  // ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/MY (XDG_DATA_HOME only when absolute).
  static std::filesystem::path DefaultFolder();

  explicit CertificateStore(std::filesystem::path folder = DefaultFolder());
  const std::filesystem::path& Folder() const { return folder_; }

  // Reads the folder now. A missing folder is an empty store. Safe to call
  // from several threads.
  StoreListing List() const;

private:
  std::filesystem::path folder_;
};

}  // namespace mdfe::platform

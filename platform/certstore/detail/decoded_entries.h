// The store files decoded so far in this process, so that a key is decoded
// (and OpenSSL sets it up for signing) once, not on every call. A file is
// read on every listing all the same, and its entry serves only while the
// file is exactly what it was decoded from: the same kind, the same answer to
// the permission check and the same bytes. Anything else is decoded afresh.
//
// Entries hold private keys and the bytes they came from: both are wiped
// when the entry is dropped (its file changed or went away) and when the
// library that holds this code is unloaded or the process ends.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/certstore/detail/container_reader.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace mdfe::platform::detail {

// What one store file decoded to.
struct DecodedEntry {
  ContainerKind kind = ContainerKind::Der;
  bool keyPermitted = false;
  SecretBytes bytes;  // the file as read

  bool ok = false;
  std::string error;  // when !ok
  sv::Octets certificate;
  std::vector<sv::Octets> chain;
  std::shared_ptr<const OpenSslPrivateKey> key;  // set only when usable
  KeyIssue keyIssue = KeyIssue::None;
  // When ok: the engine's reading of `certificate`, key attached, or why it failed.
  std::shared_ptr<const sv::TSvX509Certificate> engineCertificate;
  std::string engineError;
};

// The entries of one listing of a folder, built while the folder is read:
// each file read is handed to Entry(), which reuses what the folder's last
// listing decoded from exactly that file or decodes it now. When the
// listing goes, it becomes the folder's last listing, and the entries of
// files it did not see are dropped.
class FolderListing {
public:
  explicit FolderListing(const std::filesystem::path& folder);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  // `read` holds kind, permission and bytes of the file named `name`.
  std::shared_ptr<const DecodedEntry> Entry(const std::string& name, std::unique_ptr<DecodedEntry> read);

private:
  using Entries = std::map<std::string, std::shared_ptr<const DecodedEntry>>;
  std::unique_lock<std::mutex> lock_;
  std::filesystem::path folder_;
  Entries earlier_;
  Entries now_;
};

}  // namespace mdfe::platform::detail

// The trust store every connection of the process checks the server against:
// the system's bundle and certificate folder (libcurl's own defaults) and the
// user's trust folder, read into one OpenSSL store that is kept and handed to
// each connection. Decoding the system bundle costs far more than the rest of
// a call, so the store is built again only when one of its sources changed.
// Inside platform/ only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct x509_store_st X509_STORE;

namespace mdfe::platform::detail {

struct X509Free {
  void operator()(X509* certificate) const noexcept;
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Where the trusted certificates come from.
struct TrustSources {
  std::filesystem::path systemBundle;  // PEM file of roots; empty: none
  std::filesystem::path systemFolder;  // OpenSSL's hashed folder; empty: none
  std::filesystem::path trustFolder;   // the user's trust folder
};

struct TrustFolderContent {
  std::vector<X509Ptr> certificates;  // in file-name order
  std::vector<std::string> notes;     // one line per file that is not used
};

// Reads the regular files named *.crt, *.cer, *.der or *.pem (any letter
// case; hidden files are not looked at) in byte-wise order of their names. A
// file holding a "-----BEGIN CERTIFICATE-----" line is PEM, one or more
// certificates; any other must be exactly one DER certificate spanning the
// whole file. A missing folder holds nothing; a file that cannot be read or
// used is skipped with a note naming it.
TrustFolderContent ReadTrustFolder(const std::filesystem::path& folder);

// The kept store. Connections take their own reference; the waivers a call
// may ask for go on the connection's verification parameters, never here.
class TrustStore {
public:
  explicit TrustStore(X509_STORE* store) noexcept : store_(store) {}
  ~TrustStore();
  TrustStore(const TrustStore&) = delete;
  TrustStore& operator=(const TrustStore&) = delete;

  X509_STORE* Get() const noexcept { return store_; }

private:
  X509_STORE* store_;
};

// The store of these sources: the one kept when neither the bundle (device,
// inode, size, modification time), the folders (the same, with their
// modification times) nor the trust folder's files changed since it was
// built; otherwise one built now, whose notes about trust-folder files that
// are not used go to `note`. Safe to call from several threads.
std::shared_ptr<const TrustStore> KeptTrustStore(const TrustSources& sources,
                                                 const std::function<void(const std::string&)>& note);

// How many stores this process has built (tests: a call that reused the
// kept one leaves it as it was).
std::uint64_t TrustStoreBuilds();

}  // namespace mdfe::platform::detail

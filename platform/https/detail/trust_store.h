// The certificates of the user's trust folder, read into OpenSSL objects
// before a connection is opened. Inside platform/ only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

typedef struct x509_st X509;

namespace mdfe::platform::detail {

struct X509Free {
  void operator()(X509* certificate) const noexcept;
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

struct TrustFolderContent {
  std::vector<X509Ptr> certificates;  // every CERTIFICATE block of every PEM file, in file-name order
  std::vector<std::string> notes;     // one line per file that is not used
};

// Reads the regular files named *.pem or *.crt (any letter case; hidden
// files are not looked at) in byte-wise order of their names. A missing
// folder holds nothing; a file that cannot be read or holds no PEM
// certificate is skipped with a note.
TrustFolderContent ReadTrustFolder(const std::filesystem::path& folder);

}  // namespace mdfe::platform::detail

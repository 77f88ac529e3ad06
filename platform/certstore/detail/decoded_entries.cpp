#include "platform/certstore/detail/decoded_entries.h"

#include <openssl/crypto.h>

#include <exception>

#include "xmlsig/core/text.h"

namespace mdfe::platform::detail {

namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::filesystem::path, std::map<std::string, std::shared_ptr<const DecodedEntry>>> folders;
};

// An ordinary static, so that the keys are freed, and OpenSSL wipes them,
// when the library is unloaded or the process ends. OpenSSL is started
// first: it cleans itself up at exit in the reverse order of that start, so
// it is still there when the cache lets go of the keys.
Cache& TheCache() {
  [[maybe_unused]] static const bool started = OPENSSL_init_crypto(0, nullptr) == 1;
  static Cache cache;
  return cache;
}

}  // namespace

FolderListing::FolderListing(const std::filesystem::path& folder)
    : lock_(TheCache().mutex), folder_(folder) {
  auto found = TheCache().folders.find(folder_);
  if (found != TheCache().folders.end()) earlier_ = std::move(found->second);
}

FolderListing::~FolderListing() {
  // `earlier_` still holds the entries of files this listing did not see; they go with it.
  if (now_.empty())
    TheCache().folders.erase(folder_);
  else
    TheCache().folders[folder_] = std::move(now_);
}

std::shared_ptr<const DecodedEntry> FolderListing::Entry(const std::string& name, std::unique_ptr<DecodedEntry> read) {
  auto found = earlier_.find(name);
  if (found != earlier_.end()) {
    const DecodedEntry& kept = *found->second;
    if (kept.kind == read->kind && kept.keyPermitted == read->keyPermitted && kept.bytes == read->bytes)
      return now_[name] = found->second;
  }
  ContainerContent content = ReadContainer(read->kind, read->bytes, read->keyPermitted);
  read->ok = content.ok;
  read->error = std::move(content.error);
  read->certificate = std::move(content.certificate);
  read->chain = std::move(content.chain);
  if (content.key) read->key = std::make_shared<const OpenSslPrivateKey>(std::move(content.key));
  read->keyIssue = content.keyIssue;
  if (read->ok) {
    // Read once with the file: a listing of an unchanged file reads no DER again.
    try {
      auto engine = std::make_shared<sv::TSvX509Certificate>();
      engine->LoadFromOctets(read->certificate);
      engine->SetStoreName(sv::Utf8ToU16(folder_.filename().string()));
      if (read->key) engine->AttachPrivateKey(read->key);
      read->engineCertificate = std::move(engine);
    } catch (const std::exception& e) {
      read->engineError = e.what();
    }
  }
  return now_[name] = std::move(read);
}

}  // namespace mdfe::platform::detail

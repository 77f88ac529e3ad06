/*
 * Turns one listing of a certificate store folder into parallel vectors indexed by kept row:
 * engine certificates, their DER chains and each row's messages, plus every message for the user.
 * SetSystemStores rebuilds all of them, and the accessors return null or a shared empty vector
 * outside 0 .. Count()-1. Rows the engine rejected are dropped, so an index here can differ from
 * the row's position in the store listing.
 */
#include "platform/certpicker/win_cert_storage.h"

#include <exception>

#include "xmlsig/core/text.h"

namespace mdfe::platform {

namespace {

// The folder of a system store: "MY" is CertificateStore's own folder, the
// others are its siblings.
std::filesystem::path FolderOf(std::u16string_view name) {
  // For "MY" this rebuilds DefaultFolder itself, since its last component is "MY".
  return platform::CertificateStore::DefaultFolder().parent_path() / sv::U16ToUtf8(name);
}

}  // namespace

TSvWinCertStorage::TSvWinCertStorage() = default;

TSvWinCertStorage::~TSvWinCertStorage() = default;

void TSvWinCertStorage::SetSystemStores(std::u16string_view name) {
  // All four are cleared together so that entries_, chains_ and rowMessages_ stay index-aligned.
  entries_.clear();
  chains_.clear();
  rowMessages_.clear();
  messages_.clear();
  platform::StoreListing listing = platform::CertificateStore(FolderOf(name)).List();
  for (const platform::StoreMessage& message : listing.messages) messages_.push_back(message.text);

  entries_.reserve(listing.rows.size());
  // The store names a row's certificate after its folder, which is the store's name.
  for (const platform::CertificateRow& row : listing.rows) {
    if (!row.engineCertificate) {
      messages_.push_back("O certificado do arquivo \"" + row.fileName + "\" foi ignorado: " + row.engineError + ".");
      continue;
    }
    entries_.push_back(row.engineCertificate);
    chains_.push_back(row.chain);
    // A kept row collects the listing's messages by file name, so its key warning follows it.
    std::vector<std::string>& about = rowMessages_.emplace_back();
    for (const platform::StoreMessage& message : listing.messages)
      if (message.fileName == row.fileName) about.push_back(message.text);
  }
}

const std::vector<std::string>& TSvWinCertStorage::MessagesOf(int index) const {
  // A function-local static, so the returned reference outlives the call.
  static const std::vector<std::string> none;
  return index >= 0 && index < Count() ? rowMessages_[static_cast<std::size_t>(index)] : none;
}

const sv::TSvX509Certificate* TSvWinCertStorage::Certificates(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].get() : nullptr;
}

const std::vector<sv::Octets>& TSvWinCertStorage::Chain(int index) const {
  static const std::vector<sv::Octets> none;
  return index >= 0 && index < Count() ? chains_[static_cast<std::size_t>(index)] : none;
}

}  // namespace mdfe::platform

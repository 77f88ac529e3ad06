// The certificate-store adapter: the rows of a platform certificate store as
// engine certificates (TSvX509Certificate), each with the row's private-key
// operation attached and the chain its file holds beside it. The adapter
// holds the certificates it hands out (the store keeps them too while their
// files stay as they were, and they are never changed after the store read
// them); they live at least as long as the adapter, so the one the user
// picked is the object the signer (or the HTTPS client) uses, never a
// second enumeration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/certstore/certificate_store.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace mdfe::platform {

class TSvWinCertStorage {
public:
  TSvWinCertStorage();
  ~TSvWinCertStorage();
  TSvWinCertStorage(const TSvWinCertStorage&) = delete;
  TSvWinCertStorage& operator=(const TSvWinCertStorage&) = delete;

  // Lists the current user's system store of that name ("MY"), replacing
  // whatever was listed before. A rejected entry is skipped with its message
  // and the listing goes on.
  void SetSystemStores(std::u16string_view name);

  // What the last listing has to tell the user, one sentence per file (a
  // file that cannot be read, a key that is not used, a certificate the
  // reader rejects). Whoever shows the list decides where they go.
  const std::vector<std::string>& Messages() const { return messages_; }
  // Those of them about the file of certificate `index` (its key not used,
  // and why); empty outside the rows.
  const std::vector<std::string>& MessagesOf(int index) const;

  int Count() const { return static_cast<int>(entries_.size()); }
  // Certificate `index` in store order; none outside 0 .. Count()-1.
  const sv::TSvX509Certificate* Certificates(int index) const;
  // The DER certificates the row's file holds after certificate `index` (an
  // A1 export carries its AC intermediates there); empty outside the rows.
  const std::vector<sv::Octets>& Chain(int index) const;

private:
  std::vector<std::shared_ptr<const sv::TSvX509Certificate>> entries_;
  std::vector<std::vector<sv::Octets>> chains_;  // beside entries_
  std::vector<std::vector<std::string>> rowMessages_;  // beside entries_
  std::vector<std::string> messages_;
};

}  // namespace mdfe::platform

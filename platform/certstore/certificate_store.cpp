#include "platform/certstore/certificate_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/certstore/detail/container_reader.h"
#include "platform/certstore/detail/decoded_entries.h"
#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"

namespace mdfe::platform {

namespace {

using detail::ContainerKind;
using detail::KeyIssue;

// Far above any certificate file; keeps a stray large file from being read whole.
constexpr off_t kMaxFileSize = 1 << 20;

std::optional<ContainerKind> KindOf(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (ext == "pem" || ext == "crt") return ContainerKind::Pem;
  if (ext == "der" || ext == "cer") return ContainerKind::Der;
  if (ext == "p12" || ext == "pfx") return ContainerKind::Pkcs12;
  return std::nullopt;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Unreadable(const std::string& name, const std::string& why) {
  return "Não foi possível ler o arquivo de certificado " + Quoted(name) + ": " + why + ".";
}

std::string KeyIgnored(const std::string& name, KeyIssue issue) {
  const char* why = "";
  switch (issue) {
    case KeyIssue::NotPermitted:
      why = "o arquivo precisa pertencer ao usuário e não ter permissões para grupo ou outros";
      break;
    case KeyIssue::Encrypted: why = "chaves cifradas não são aceitas"; break;
    case KeyIssue::NotRsa: why = "não é uma chave RSA"; break;
    case KeyIssue::Mismatch: why = "não corresponde ao certificado"; break;
    case KeyIssue::Unreadable: why = "não pôde ser lida"; break;
    case KeyIssue::None: break;
  }
  return "A chave privada de " + Quoted(name) + " foi ignorada: " + why + ".";
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string TooBig(const std::string& name) { return Unreadable(name, "o arquivo é grande demais"); }

std::string FolderUnreadable(const std::filesystem::path& folder, const std::error_code& ec) {
  return "Não foi possível ler a pasta de certificados \"" + folder.string() + "\": " + ec.message() + ".";
}

// Reads one store file into its row, or explains why it is not one. The
// file is read every time; what it decodes to comes from `decoded`.
void ReadRow(const std::filesystem::path& path, const std::string& name, detail::FolderListing& decoded,
             StoreListing& listing) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    listing.messages.push_back({name, Unreadable(name, ErrnoText(errno))});
    return;
  }
  if (!S_ISREG(st.st_mode)) return;  // folders and devices are no rows
  const auto kind = KindOf(name);
  if (!kind) {
    listing.messages.push_back(
        {name, "O arquivo " + Quoted(name) +
                   " foi ignorado: a extensão não é de certificado (.pem, .crt, .der, .cer, .p12, .pfx)."});
    return;
  }
  // O_NONBLOCK: a file swapped for a FIFO after the check must not hang the listing.
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) {
    listing.messages.push_back({name, Unreadable(name, ErrnoText(errno))});
    return;
  }
  // Owner and mode of what was opened, not of what the name pointed to before.
  if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (st.st_size > kMaxFileSize) {
    listing.messages.push_back({name, TooBig(name)});
    return;
  }
  auto read = std::make_unique<detail::DecodedEntry>();
  read->kind = *kind;
  read->keyPermitted = st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;

  // A file that grew since the check is refused like one that was too big then.
  detail::SecretBytes& bytes = read->bytes;
  const int error = ReadAll(file.Get(), static_cast<std::size_t>(kMaxFileSize), [&bytes](const char* data, std::size_t size) {
    bytes.Append(reinterpret_cast<const unsigned char*>(data), size);
  });
  if (error != 0) {
    listing.messages.push_back({name, error == EFBIG ? TooBig(name) : Unreadable(name, ErrnoText(error))});
    return;
  }

  const std::shared_ptr<const detail::DecodedEntry> entry = decoded.Entry(name, std::move(read));
  if (!entry->ok) {
    listing.messages.push_back({name, Unreadable(name, entry->error)});
    return;
  }
  if (entry->keyIssue != KeyIssue::None) listing.messages.push_back({name, KeyIgnored(name, entry->keyIssue)});
  CertificateRow row;
  row.fileName = name;
  row.certificate = entry->certificate;
  row.chain = entry->chain;
  row.privateKey = entry->key;
  row.engineCertificate = entry->engineCertificate;
  row.engineError = entry->engineError;
  listing.rows.push_back(std::move(row));
}

}  // namespace

std::filesystem::path CertificateStore::DefaultFolder() {
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    data = xdg;
  else
    data = HomeFolder().value_or("/") / ".local" / "share";
  return data / "mdfe" / "MY";
}

CertificateStore::CertificateStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

namespace {

struct DirCloser {
  void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

}  // namespace

StoreListing CertificateStore::List() const {
  StoreListing listing;
  // opendir and readdir straight: the folder is read on every call, and
  // std::filesystem's iterator costs two more system calls per listing.
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder_.c_str()));
  if (!dir) {
    const std::error_code ec(errno, std::generic_category());
    if (ec != std::errc::no_such_file_or_directory) listing.messages.push_back({"", FolderUnreadable(folder_, ec)});
    detail::FolderListing nothing(folder_);  // what was decoded from the folder goes
    return listing;
  }
  std::vector<std::string> names;
  // A failed step ends the walk: the files seen so far are still listed,
  // and the message says the list is not whole.
  std::error_code ec;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) ec.assign(errno, std::generic_category());
      break;
    }
    if (entry->d_name[0] != '\0' && entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  if (ec) listing.messages.push_back({"", FolderUnreadable(folder_, ec)});
  std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned: byte-wise order
  detail::FolderListing decoded(folder_);
  for (const std::string& name : names) ReadRow(folder_ / name, name, decoded, listing);
  return listing;
}

}  // namespace mdfe::platform

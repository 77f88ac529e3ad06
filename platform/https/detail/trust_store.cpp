#include "platform/https/detail/trust_store.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <system_error>

#include "platform/files/files.h"

namespace mdfe::platform::detail {

namespace {

// Far above any bundle of roots; keeps a stray large file from being read whole.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

bool IsPemName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext == "pem" || ext == "crt";
}

std::string Ignored(const std::filesystem::path& file, const std::string& why) {
  return "O arquivo \"" + file.string() + "\" da pasta de certificados confiáveis foi ignorado: " + why + ".";
}

// Every CERTIFICATE block of a PEM text; other blocks are passed over.
std::vector<X509Ptr> PemCertificates(const std::string& text) {
  std::vector<X509Ptr> certificates;
  BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  if (!bio) return certificates;
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
    certificates.emplace_back(certificate);
  BIO_free(bio);
  ERR_clear_error();  // the end of the text is reported as an error
  return certificates;
}

}  // namespace

void X509Free::operator()(X509* certificate) const noexcept { X509_free(certificate); }

TrustFolderContent ReadTrustFolder(const std::filesystem::path& folder) {
  TrustFolderContent content;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return content;

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsPemName(name) && entry.is_regular_file(ec)) names.push_back(name);
  }
  if (ec) {
    content.notes.push_back("Não foi possível ler a pasta de certificados confiáveis \"" + folder.string() +
                            "\": " + ec.message() + ".");
    return content;
  }
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::filesystem::path file = folder / name;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileSize) {
      content.notes.push_back(Ignored(file, ec ? ec.message() : "o arquivo é grande demais"));
      continue;
    }
    std::string text;
    try {
      text = ReadWholeFile(file);
    } catch (const FileError& e) {
      content.notes.push_back(Ignored(file, e.code().message()));
      continue;
    }
    std::vector<X509Ptr> certificates = PemCertificates(text);
    if (certificates.empty()) {
      content.notes.push_back(Ignored(file, "não contém nenhum certificado PEM"));
      continue;
    }
    for (X509Ptr& certificate : certificates) content.certificates.push_back(std::move(certificate));
  }
  return content;
}

}  // namespace mdfe::platform::detail

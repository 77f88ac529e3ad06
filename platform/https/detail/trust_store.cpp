#include "platform/https/detail/trust_store.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/files/files.h"

namespace mdfe::platform::detail {

namespace {

// Far above any bundle of roots; keeps a stray large file from being read whole.
constexpr std::size_t kMaxFileSize = 4u << 20;
constexpr std::string_view kPemCertificateLine = "-----BEGIN CERTIFICATE-----";

bool IsCertificateName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext == "crt" || ext == "cer" || ext == "der" || ext == "pem";
}

std::string Ignored(const std::filesystem::path& file, const std::string& why) {
  return "O arquivo \"" + file.string() + "\" da pasta de certificados confiáveis foi ignorado: " + why + ".";
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Every CERTIFICATE block of a PEM text; other blocks are passed over.
std::vector<X509Ptr> PemCertificates(const std::string& text) {
  std::vector<X509Ptr> certificates;
  BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  if (!bio) return certificates;
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certificates.emplace_back(certificate);
  BIO_free(bio);
  ERR_clear_error();  // the end of the text is reported as an error
  return certificates;
}

// The certificate when the octets are exactly one DER certificate.
X509Ptr SoleDerCertificate(const std::string& bytes) {
  const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* p = start;
  X509Ptr certificate(d2i_X509(nullptr, &p, static_cast<long>(bytes.size())));
  ERR_clear_error();
  if (certificate && p != start + bytes.size()) certificate.reset();
  return certificate;
}

// A regular file, read without ever waiting on a FIFO put under its name.
int ReadTrustFile(const std::filesystem::path& file, std::string& out) {
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return errno;
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  return ReadAll(fd.Get(), kMaxFileSize, out);
}

// What tells a source apart from its earlier self.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t seconds = 0, nanoseconds = 0;
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::filesystem::path& path) {
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

struct SourcesStamp {
  std::filesystem::path bundlePath, systemFolderPath, trustFolderPath;
  std::optional<Stamp> bundle, systemFolder, trustFolder;
  std::vector<std::pair<std::string, Stamp>> trustFiles;  // the regular certificate files, by name
  bool operator==(const SourcesStamp&) const = default;
};

// The trust folder's certificate files, by name, with their stamps.
std::vector<std::pair<std::string, Stamp>> TrustFiles(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, Stamp>> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsCertificateName(name)) continue;
    struct stat st{};
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files.emplace_back(std::move(name), Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec});
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return files;
}

SourcesStamp StampOf(const TrustSources& sources) {
  SourcesStamp stamp;
  stamp.bundlePath = sources.systemBundle;
  stamp.systemFolderPath = sources.systemFolder;
  stamp.trustFolderPath = sources.trustFolder;
  stamp.bundle = StampOf(sources.systemBundle);
  stamp.systemFolder = StampOf(sources.systemFolder);
  stamp.trustFolder = StampOf(sources.trustFolder);
  if (stamp.trustFolder) stamp.trustFiles = TrustFiles(sources.trustFolder);
  return stamp;
}

std::shared_ptr<const TrustStore> Build(const TrustSources& sources,
                                        const std::function<void(const std::string&)>& note) {
  auto store = std::make_shared<const TrustStore>(X509_STORE_new());
  X509_STORE* x = store->Get();
  if (!x) throw std::bad_alloc();
  // libcurl's own policy for the stores it builds: trusted certificates are
  // preferred while the chain is built, and any of them may end it.
  X509_STORE_set_flags(x, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
  std::error_code ec;
  if (!sources.systemBundle.empty() && std::filesystem::is_regular_file(sources.systemBundle, ec) &&
      X509_STORE_load_file(x, sources.systemBundle.c_str()) != 1 && note)
    note("Não foi possível ler os certificados confiáveis do sistema em \"" + sources.systemBundle.string() + "\".");
  if (!sources.systemFolder.empty() && std::filesystem::is_directory(sources.systemFolder, ec))
    X509_STORE_load_path(x, sources.systemFolder.c_str());
  TrustFolderContent trust = ReadTrustFolder(sources.trustFolder);
  for (const X509Ptr& certificate : trust.certificates) X509_STORE_add_cert(x, certificate.get());
  ERR_clear_error();
  if (note)
    for (const std::string& line : trust.notes) note(line);
  return store;
}

struct KeptState {
  // OpenSSL is started first: it cleans itself up at exit in the reverse
  // order of that start, so it is still there when the kept store goes.
  KeptState() { OPENSSL_init_crypto(0, nullptr); }
  std::mutex mutex;
  std::optional<SourcesStamp> stamp;
  std::shared_ptr<const TrustStore> store;
  std::atomic<std::uint64_t> builds{0};
};

KeptState& State() {
  static KeptState state;
  return state;
}

}  // namespace

void X509Free::operator()(X509* certificate) const noexcept { X509_free(certificate); }

TrustStore::~TrustStore() { X509_STORE_free(store_); }

TrustFolderContent ReadTrustFolder(const std::filesystem::path& folder) {
  TrustFolderContent content;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return content;

  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    struct stat st{};
    if (IsCertificateName(name) && ::stat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(std::move(name));
  }
  if (ec) {
    content.notes.push_back("Não foi possível ler a pasta de certificados confiáveis \"" + folder.string() +
                            "\": " + ec.message() + ".");
    return content;
  }
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::filesystem::path file = folder / name;
    std::string bytes;
    if (const int error = ReadTrustFile(file, bytes)) {
      content.notes.push_back(Ignored(file, error == EFBIG ? "o arquivo é grande demais" : ErrnoText(error)));
      continue;
    }
    std::vector<X509Ptr> certificates;
    if (bytes.find(kPemCertificateLine) != std::string::npos) {
      certificates = PemCertificates(bytes);
      if (certificates.empty()) {
        content.notes.push_back(Ignored(file, "nenhum dos seus certificados PEM pôde ser lido"));
        continue;
      }
    } else if (X509Ptr der = SoleDerCertificate(bytes)) {
      certificates.push_back(std::move(der));
    } else {
      content.notes.push_back(Ignored(file, "não é um certificado PEM nem exatamente um certificado DER"));
      continue;
    }
    for (X509Ptr& certificate : certificates) content.certificates.push_back(std::move(certificate));
  }
  return content;
}

std::shared_ptr<const TrustStore> KeptTrustStore(const TrustSources& sources,
                                                 const std::function<void(const std::string&)>& note) {
  KeptState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  SourcesStamp now = StampOf(sources);
  if (state.store && state.stamp == now) return state.store;
  // The stamp taken before the files are read: a change made while they are
  // read shows at the next call.
  state.store = Build(sources, note);
  state.stamp = std::move(now);
  ++state.builds;
  return state.store;
}

std::uint64_t TrustStoreBuilds() { return State().builds.load(); }

}  // namespace mdfe::platform::detail

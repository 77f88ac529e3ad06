// Helpers the benchmarks share. Everything a run makes lives in a RunFolder,
// which is removed on the way out whatever happens, so a key made for a run
// never stays behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mdfe::bench {

// Runs argv[0] (looked up in PATH) without a shell, standard error discarded;
// the exit status, -1 when it could not start or did not end normally.
int RunQuiet(std::vector<std::string> argv);

// A fresh folder (mode 0700) under `parent`, named `prefix` and six random
// characters, removed with everything in it when the object goes away.
// Throws std::runtime_error when it cannot be made.
class RunFolder {
public:
  RunFolder(const std::filesystem::path& parent, std::string_view prefix);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

// A self-signed certificate and its unencrypted RSA key, in PEM.
struct KeyFiles {
  std::filesystem::path key, certificate;
};

// Makes key.pem and cert.pem, valid for `days`, in `folder` with the openssl
// command line. Throws std::runtime_error when openssl fails.
KeyFiles MakeKeyAndCertificate(const std::filesystem::path& folder, int bits, int days);

// Replaces the file's content and gives it `mode`; throws std::runtime_error
// when either fails.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);

// A certificate-store row: the certificate, then its key, readable by this user only.
void WriteStoreRow(const KeyFiles& files, const std::filesystem::path& row);

}  // namespace mdfe::bench

// Helpers the benchmarks share, over the test core (testsupport/core/).
// Everything a run makes lives in a RunFolder, which is removed on every way
// out, so a key made for a run never stays behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/core/temp_folder.h"

namespace mdfe::bench {

// Runs argv[0] (looked up in PATH) without a shell, its output discarded;
// the exit status, -1 when it could not start or did not end normally.
int RunQuiet(std::vector<std::string> argv);

// A fresh folder (mode 0700) under `parent`, named `prefix` and six random
// characters, removed with everything in it when the object goes away.
// Throws std::runtime_error when it cannot be made.
class RunFolder {
public:
  RunFolder(const std::filesystem::path& parent, std::string_view prefix);
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }

private:
  testcore::TempFolder folder_;
};

// A self-signed certificate and its unencrypted RSA key, in PEM.
struct KeyFiles {
  std::filesystem::path key, certificate;
};

// Makes key.pem (mode 0600) and cert.pem, valid for `days`, in `folder` with
// the PKI builder. Throws std::runtime_error when openssl fails.
KeyFiles MakeKeyAndCertificate(const std::filesystem::path& folder, int bits, int days);

// Replaces the file's content and gives it `mode`; throws std::runtime_error
// when either fails.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);

// A certificate-store row: the certificate, then its key, readable by this user only.
void WriteStoreRow(const KeyFiles& files, const std::filesystem::path& row);

}  // namespace mdfe::bench

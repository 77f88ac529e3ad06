/*
 * Thin wrappers over the test core that the benchmarks call: running a process, making temporary
 * folders, and writing a key and certificate to chosen paths.
 */
#include "bench/support/bench_support.h"

#include <stdexcept>

#include "testsupport/core/files.h"
#include "testsupport/core/pki.h"
#include "testsupport/core/process.h"

namespace mdfe::bench {

namespace fs = std::filesystem;

int RunQuiet(std::vector<std::string> argv) {
  const testcore::ProcessResult r = testcore::RunProcess(argv);
  // A status counts only when the child ended normally and was not stopped for timing out.
  return r.exitStatus && !r.timedOut ? *r.exitStatus : -1;
}

RunFolder::RunFolder(const fs::path& parent, std::string_view prefix) : folder_(prefix, parent) {}

// The builder works in its own temporary folder; only the PEM texts are copied into `folder`.
KeyFiles MakeKeyAndCertificate(const fs::path& folder, int bits, int days) {
  testcore::PkiBuilder pki("bench-pki-");
  const testcore::IssuedCertificate made =
      pki.SelfSigned({.subject = "/C=BR/O=Bench/CN=Bench", .bits = bits, .days = days});
  KeyFiles files{folder / "key.pem", folder / "cert.pem"};
  testcore::WriteFile(files.key, made.keyPem, 0600);
  testcore::WriteFile(files.certificate, made.certificatePem);
  return files;
}

void WriteFile(const fs::path& path, std::string_view bytes, mode_t mode) { testcore::WriteFile(path, bytes, mode); }

void WriteStoreRow(const KeyFiles& files, const fs::path& row) {
  testcore::WriteFile(row, testcore::ReadFile(files.certificate) + testcore::ReadFile(files.key), 0600);
}

}  // namespace mdfe::bench

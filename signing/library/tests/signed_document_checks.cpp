#include "signed_document_checks.h"

#include <unistd.h>

#include "signing/testsupport/test_store.h"

namespace mdfe::signing::testsupport {

namespace fs = std::filesystem;

namespace {

// A file for a peer to read, removed afterwards.
class PeerInput {
public:
  explicit PeerInput(const std::string& bytes) {
    char templ[] = "/tmp/selvarin-peer-XXXXXX.xml";
    const int fd = ::mkstemps(templ, 4);
    if (fd >= 0) {
      ::close(fd);
      path_ = templ;
      WriteFile(path_, bytes);
    }
  }
  ~PeerInput() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  std::string Path() const { return path_.string(); }

private:
  fs::path path_;
};

std::string SchemaFolder() { return MDFE_SCHEMA_FOLDER; }

}  // namespace

bool VerifiesWithXmlsec(const std::string& bytes, const std::string& element, const fs::path& trusted,
                        std::string* report) {
  const PeerInput input(bytes);
  std::string output;
  const int status = RunProgram({"xmlsec1", "--verify", "--id-attr:Id", element, "--trusted-pem", trusted.string(),
                                 input.Path()},
                                &output);
  if (report) *report = output;
  return status == 0;
}

bool ValidAgainstSchema(const std::string& bytes, const std::string& schema, std::string* report) {
  const PeerInput input(bytes);
  std::string output;
  const int status =
      RunProgram({"xmllint", "--noout", "--nonet", "--schema", SchemaFolder() + "/" + schema, input.Path()}, &output);
  if (report) *report = output;
  return status == 0;
}

std::string ElementText(const std::string& document, const std::string& tag) {
  const auto begin = document.find("<" + tag);
  if (begin == std::string::npos) return "";
  const std::string close = "</" + tag + ">";
  const auto end = document.find(close, begin);
  if (end == std::string::npos) return "";
  return document.substr(begin, end + close.size() - begin);
}

std::string SampleMDFe() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "mdfe-exemplo.xml"); }
std::string SampleEvent() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "evento-encerramento.xml"); }

}  // namespace mdfe::signing::testsupport

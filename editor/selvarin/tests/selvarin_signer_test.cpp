// The batch builder's signer over the real libSelvarin: the lines of a
// document go in, the signed text comes out, and xmlsec1 verifies it. The
// certificate is the row "DefCertificado.res" names beside the running
// program, as the library reads it; no dialog is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/selvarin/selvarin_link.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"
#include "platform/certpicker/testsupport/test_store.h"

namespace mdfe::editor {
namespace {

namespace fs = std::filesystem;
using namespace platform::testsupport;
using namespace mdfe::testsupport;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// "DefCertificado.res" in the folder of the running program for the test's
// life. One test of this program only: the file is shared by the process.
class DefaultRowBesideTheProgram {
public:
  explicit DefaultRowBesideTheProgram(int row) : file_(fs::read_symlink("/proc/self/exe").parent_path() / "DefCertificado.res") {
    WriteFile(file_, std::to_string(row) + "\r\n");
  }
  ~DefaultRowBesideTheProgram() { fs::remove(file_); }
  DefaultRowBesideTheProgram(const DefaultRowBesideTheProgram&) = delete;
  DefaultRowBesideTheProgram& operator=(const DefaultRowBesideTheProgram&) = delete;

private:
  fs::path file_;
};

TEST(SelvarinSigner, SignsTheLinesWithTheDefaultRowAndReturnsTheLibrarysText) {
  TestStore store;
  store.PutStandardRows();
  const DefaultRowBesideTheProgram defaultRow(kRowA);
  SelvarinSigner signer;

  const std::string signedText = signer.Sign(Lines(SampleMDFe()));
  ASSERT_TRUE(signedText.starts_with("\xEF\xBB\xBF<?xml")) << signedText.substr(0, 80);
  std::string report;
  EXPECT_TRUE(VerifiesWithXmlsec(signedText, "http://www.portalfiscal.inf.br/mdfe:infMDFe", Certificates().certAFile,
                                 &report))
      << report;

  // A document the library cannot sign is its error text, not a failed call.
  EXPECT_EQ(signer.Sign({"<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}), SELVARIN_SIGNING_ERROR);
}

}  // namespace
}  // namespace mdfe::editor

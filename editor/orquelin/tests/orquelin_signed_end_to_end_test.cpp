// End to end: the default grids, "Gerar chave", "1. Novo" and "2. Salvar",
// then the saved file signed by libSelvarin with a certificate made for the
// test. The signature verifies with xmlsec1 and the document validates with
// xmllint against the published schema but for infModal, which carries only
// its version attribute: the road-modal part is a file of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/orquelin/selvarin_calls.h"
#include "editor/orquelin/tests/orquelin_test_support.h"
#include "mdfe_strings.h"
#include "platform/files/files.h"
#include "selvarin.h"
#include "signing/testsupport/test_store.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;

// Runs a peer program without a shell; its exit status, with its output in `output`.
int RunPeer(const std::vector<std::string>& argv, std::string& output) {
  const platform::PrivateTempFile capture(".out");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(capture.Path().c_str(), O_WRONLY | O_TRUNC);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  output = capture.ReadAll();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path Schema() { return fs::path(MDFE_SCHEMA_DIR) / "mdfe_v3.00.xsd"; }

std::string SignThroughSelvarin(const std::string& document, int row) {
  mdfe_string_list* lines = mdfe_string_list_create();
  std::size_t start = 0;
  while (start < document.size()) {
    std::size_t end = document.find('\n', start);
    if (end == std::string::npos) end = document.size();
    mdfe_string_list_add(lines, document.substr(start, end - start).c_str());
    start = end + 1;
  }
  mdfe_string* result = mdfe_string_create("");
  const std::uint32_t status = fncAssinarXMLidx(lines, row, result);
  std::string signed_text = mdfe_string_text(result);
  mdfe_string_free(result);
  mdfe_string_list_free(lines);
  EXPECT_EQ(status, SELVARIN_OK);
  return signed_text;
}

TEST(OrquelinSignedEndToEnd, DefaultGridsSignedVerifyAndValidate) {
  signing::testsupport::TestStore store;
  store.PutStandardRows();
  testing::TemporaryHome home;
  editor::testing::TScriptedFormPort port;
  TForm1 form(SelvarinKeyFunctions());
  form.AttachPort(&port);

  form.Click("Button7");
  form.Click("Button10");
  const fs::path saved = home.Path() / "e2e-MDFe.xml";
  port.AnswerSave(saved);
  form.Click("Button11");
  ASSERT_TRUE(port.Messages().empty());
  ASSERT_TRUE(fs::exists(saved)) << form.LogLines().back();

  const std::string signed_text = SignThroughSelvarin(platform::ReadWholeFile(saved), signing::testsupport::kRowA);
  ASSERT_TRUE(signed_text.starts_with("\xEF\xBB\xBF<?xml")) << signed_text.substr(0, 80);
  const fs::path signed_file = home.Path() / "e2e-MDFe-assinado.xml";
  platform::WriteFileAtomic(signed_file, signed_text);

  std::string report;
  EXPECT_EQ(RunPeer({"xmlsec1", "--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/mdfe:infMDFe", "--trusted-pem",
                 signing::testsupport::Certificates().certAFile.string(), signed_file.string()},
                report),
            0)
      << report;

  // The schema finds one fault only: infModal without its modal content.
  EXPECT_NE(RunPeer({"xmllint", "--noout", "--schema", Schema().string(), signed_file.string()}, report), 0);
  EXPECT_NE(report.find("element infModal: Schemas validity error"), std::string::npos) << report;
  std::size_t errors = 0;
  for (std::size_t at = report.find("validity error"); at != std::string::npos; at = report.find("validity error", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1u) << report;

  // With the sample road-modal part placed inside infModal the document is valid.
  std::string withRodo = signed_text;
  const std::string empty = "<infModal versaoModal=\"3.00\"/>";
  const std::string rodo = platform::ReadWholeFile(home.Path() / "ModalRodoviario.xml");
  const std::size_t at = withRodo.find(empty);
  ASSERT_NE(at, std::string::npos);
  withRodo.replace(at, empty.size(),
                   "<infModal versaoModal=\"3.00\">" + rodo.substr(rodo.find("<rodo")) + "</infModal>");
  platform::WriteFileAtomic(home.Path() / "com-rodo.xml", withRodo);
  EXPECT_EQ(RunPeer({"xmllint", "--noout", "--schema", Schema().string(), (home.Path() / "com-rodo.xml").string()}, report),
            0)
      << report;
}

}  // namespace
}  // namespace mdfe::editor::orquelin

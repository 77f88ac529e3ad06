// End to end: the default grids, "Gerar chave", "1. Novo" and "2. Salvar",
// then the saved file signed by libSelvarin with a certificate made for the
// test. The signature verifies with xmlsec1 and the document validates with
// xmllint against the published schema but for infModal, which carries only
// its version attribute: the road-modal part is a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/files.h"
#include "editor/selvarin/selvarin_link.h"
#include "editor/orquelin/tform1.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/testsupport/temporary_home.h"
#include "mdfe_strings.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "platform/files/files.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"
#include "platform/strings/text_lines.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;
using mdfe::testsupport::ValidAgainstSchema;
using mdfe::testsupport::VerifiesWithXmlsec;

constexpr const char* kSchema = "mdfe_v3.00.xsd";

std::string SignThroughSelvarin(const std::string& document, int row) {
  mdfe_string_list* lines = mdfe_string_list_create();
  for (const std::string& line : platform::SplitLines(document)) mdfe_string_list_add(lines, line.c_str());
  mdfe_string* result = mdfe_string_create("");
  const std::uint32_t status = fncAssinarXMLidx(lines, row, result);
  std::string signed_text = mdfe_string_text(result);
  mdfe_string_free(result);
  mdfe_string_list_free(lines);
  EXPECT_EQ(status, SELVARIN_OK);
  return signed_text;
}

TEST(OrquelinSignedEndToEnd, DefaultGridsSignedVerifyAndValidate) {
  platform::testsupport::TestStore store;
  store.PutStandardRows();
  editor::testsupport::TemporaryHome home;
  editor::testsupport::ScriptedFormPort port;
  TForm1 form(SelvarinKeyFunctions());
  form.AttachPort(&port);

  form.Click("Button7");
  form.Click("Button10");
  const fs::path saved = home.Path() / "e2e-MDFe.xml";
  port.AnswerSave(saved);
  form.Click("Button11");
  ASSERT_TRUE(port.Messages().empty());
  ASSERT_TRUE(fs::exists(saved)) << form.LogLines().back();

  const std::string signed_text = SignThroughSelvarin(mdfe::testsupport::ReadFile(saved), platform::testsupport::kRowA);
  ASSERT_TRUE(signed_text.starts_with("\xEF\xBB\xBF<?xml")) << signed_text.substr(0, 80);

  std::string report;
  EXPECT_TRUE(VerifiesWithXmlsec(signed_text, "http://www.portalfiscal.inf.br/mdfe:infMDFe",
                                 platform::testsupport::Certificates().certAFile, &report))
      << report;

  // The schema finds one fault only: infModal without its modal content.
  EXPECT_FALSE(ValidAgainstSchema(signed_text, kSchema, &report));
  EXPECT_NE(report.find("element infModal: Schemas validity error"), std::string::npos) << report;
  std::size_t errors = 0;
  for (std::size_t at = report.find("validity error"); at != std::string::npos; at = report.find("validity error", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1u) << report;

  // With the sample road-modal part placed inside infModal the document is valid.
  std::string withRodo = signed_text;
  const std::string empty = "<infModal versaoModal=\"3.00\"/>";
  const std::string rodo = mdfe::testsupport::ReadFile(home.Path() / "ModalRodoviario.xml");
  const std::size_t at = withRodo.find(empty);
  ASSERT_NE(at, std::string::npos);
  withRodo.replace(at, empty.size(),
                   "<infModal versaoModal=\"3.00\">" + rodo.substr(rodo.find("<rodo")) + "</infModal>");
  EXPECT_TRUE(ValidAgainstSchema(withRodo, kSchema, &report)) << report;
}

}  // namespace
}  // namespace mdfe::editor::orquelin

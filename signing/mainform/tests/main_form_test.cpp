// The document form's own operations: loading and saving (memory and file),
// the index and the removal of nodes, and the two drivers' framing.
#include "platform/certpicker/testsupport/test_store.h"
#include "signing/mainform/main_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dialogs/scripted_dialogs.h"
#include "signing/mainform/text_lines.h"
#include "xmlsig/core/text.h"

namespace mdfe::signing {
namespace {

using namespace platform::testsupport;
namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class MainFormTest : public ::testing::Test {
protected:
  TestStore store_;
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  TfrmMain form_{port_};
};

TEST_F(MainFormTest, CreatedEmpty) {
  EXPECT_EQ(TfrmMain::kCaption, "NF-e");
  ASSERT_EQ(form_.tvXML().Count(), 1);
  EXPECT_EQ(form_.tvXML()[0].caption, u"#document");
  EXPECT_EQ(form_.CertificateIndex(), -1);
}

TEST_F(MainFormTest, MemoryDocumentRoundTrip) {
  form_.SetMemoryDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a='1'>\r\n  <b>S\xC3\xA3o &amp; Paulo</b>\r\n</r>\r\n");
  form_.prcCarregaXML();
  EXPECT_EQ(form_.fncgetNode(u"B", 0), 3);
  form_.prcSalvaXML();
  EXPECT_EQ(form_.MemoryDocument(),
            std::string(kPrefix) + "<r a='1'>\n  <b>S\xC3\xA3o &amp; Paulo</b>\n</r>");
}

TEST_F(MainFormTest, DocumentWithoutDeclarationGetsNone) {
  form_.SetMemoryDocument("<r/>");
  form_.prcCarregaXML();
  form_.prcSalvaXML();
  EXPECT_EQ(form_.MemoryDocument(), "\xEF\xBB\xBF<r/>");
}

TEST_F(MainFormTest, LoadFailureIsShownAndRaises) {
  form_.SetMemoryDocument("<r><a></r>");
  EXPECT_ANY_THROW(form_.prcCarregaXML());
  ASSERT_EQ(port_->MessageTexts().size(), 1u);
  EXPECT_EQ(port_->MessageTexts()[0].rfind("Error: ", 0), 0u);
  const auto& call = std::get<platform::ScriptedDialogPort::MessageCall>(port_->Calls()[0]);
  EXPECT_EQ(call.request.kind, platform::MessageKind::Error);

  form_.SetFileName((store_.Root() / "nada.xml").string());
  EXPECT_ANY_THROW(form_.prcCarregaXML());  // cannot be opened: raised, nothing shown
  EXPECT_EQ(port_->MessageTexts().size(), 1u);
}

TEST_F(MainFormTest, FileIsReplacedWholeAndLinksStayLinks) {
  const fs::path real = store_.Root() / "real.xml";
  WriteFile(real, "<r>\n  <KeyValue/>\n</r>\n", 0640);
  const fs::path link = store_.Root() / "link.xml";
  fs::create_symlink(real, link);
  form_.SetFileName(link.string());
  form_.prcCarregaXML();
  form_.prcremoveNode(u"KeyValue");
  form_.prcSalvaXML();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "\xEF\xBB\xBF<r>\n  \n</r>");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(store_.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data", "host", "link.xml", "real.xml"}));  // no temporary file left
}

TEST_F(MainFormTest, TextDriverFailsWithTheFixedTextAndKeepsTheLines) {
  const std::vector<std::string> original = {"<MDFe>", "  <nada/>", "</MDFe>"};
  std::vector<std::string> lines = original;
  std::string result = "stale";
  form_.prcAssinaTexto(lines, result);
  EXPECT_EQ(result, kSigningErrorText);
  EXPECT_EQ(lines, original);

  lines = {"<MDFe>", "<infMDFe"};  // not well formed
  form_.prcAssinaTexto(lines, result);
  EXPECT_EQ(result, kSigningErrorText);
  EXPECT_EQ(port_->MessageTexts().size(), 1u);
}

TEST_F(MainFormTest, FileDriverLeavesAFileItCannotSign) {
  const fs::path file = store_.Root() / "d.xml";
  const std::string text = "<MDFe><infMDFe versao=\"3.00\"><ide/></infMDFe></MDFe>";  // no Id
  WriteFile(file, text);
  EXPECT_EQ(form_.fncAssinaArquivo(file.string()), kFileNotSigned);
  EXPECT_EQ(ReadFile(file), text);
}

}  // namespace
}  // namespace mdfe::signing

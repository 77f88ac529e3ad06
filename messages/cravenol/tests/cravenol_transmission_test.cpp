// A batch of the batch builder sent with fncMDFeRecepcaoPath to the loopback
// authorizer (reached through the library's public settings: a loopback
// proxy in "proxy_config.res", the loopback CA in the trust folder, the
// client certificate of "DefCertificado.res"), and the reply file the export
// wrote opened in the response page.
#include "editor/template/testsupport/test_time.h"
#include "pondaviz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "call_fixture.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "messages/cravenol/cravenol_definition.h"
#include "messages/cravenol/tests/cravenol_test_support.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::SourceFolder;
using transmission::testsupport::LoopbackAuthorizer;

// The authorizer's reception reply: a SOAP envelope around a retEnviMDFe.
loopback::Answer ReceptionReply(const loopback::ReceivedRequest&) {
  loopback::Answer answer;
  answer.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
  answer.body = ReadFile(SourceFolder() / "examples/data/resposta-recepcao-lote.xml");
  return answer;
}

class CravenolTransmissionTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }

  std::string Cell(const char* grid, const char16_t* key) const {
    return sv::U16ToUtf8(form_.GridByName(grid).Value(key));
  }

  std::shared_ptr<platform::ScriptedDialogPort> dialogs_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scopedDialogs_{dialogs_};
  editor::testsupport::TestClock clock_;
  DocumentFolder folder_;
  ScriptedSigner signer_;
  editor::testsupport::ScriptedFormPort port_;
  TForm1 form_{signer_};
};

TEST_F(CravenolTransmissionTest, ABatchGoesThroughTheExportAndItsReplyOpens) {
  LoopbackAuthorizer authorizer(ReceptionReply, nullptr, 2);
  authorizer.DefaultRow(platform::testsupport::kRowA);
  authorizer.StartProxy();

  folder_.Put("mdfe-exemplo.xml", ReadFile(SourceFolder() / "examples/data/mdfe-exemplo.xml"));
  SelectFiles(form_, folder_.Path(), {"mdfe-exemplo.xml"});
  form_.GridByName(kBatchGrid).SetValue(u"idLote", u"123456789012345");
  form_.Click("Button5");
  const fs::path batch = folder_.Path() / kBatchName;
  const std::string batchBytes = ReadFile(batch);
  ASSERT_FALSE(batchBytes.empty()) << (port_.Messages().empty() ? "" : port_.Messages().back().text);

  const fs::path reply = folder_.Path() / "456789012345-ret-lote.xml";
  ASSERT_EQ(fncMDFeRecepcaoPath(batch.c_str(), reply.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN)
      << ReadFile(reply);
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  EXPECT_NE(authorizer.Server().Received()[0].body.find(batchBytes.substr(batchBytes.find("<enviMDFe "))),
            std::string::npos)
      << "the batch travels whole in the envelope";

  // What the export wrote: the bare retEnviMDFe behind its declaration. It
  // opens as it is and stays as it is.
  const std::string replyBytes = ReadFile(reply);
  EXPECT_TRUE(mdfe::testsupport::Succeeded(
      mdfe::testsupport::ValidateAgainstSchema(reply, mdfe::testsupport::OfficialSchema("retEnviMDFe_v3.00.xsd"))));
  port_.AnswerOpen(reply);
  form_.Click("Button3");
  EXPECT_EQ(form_.LogLines().back(), Lines().loaded);
  EXPECT_EQ(ReadFile(reply), replyBytes);
  EXPECT_EQ(Cell(kResponseGrid, u"versao"), "3.00");
  EXPECT_EQ(Cell(kResponseGrid, u"cUF"), "35");
  EXPECT_EQ(Cell(kResponseGrid, u"cStat"), "103");
  EXPECT_EQ(Cell(kResponseGrid, u"xMotivo"), "Lote recebido com sucesso");
  EXPECT_EQ(Cell(kReceiptGrid, u"nRec"), "351000000012345");
  EXPECT_EQ(Cell(kReceiptGrid, u"tMed"), "1");

  // The raw exchange (bRaw) holds no "</MDFeAutorizacaoLoteResult": it is read
  // as it is, fails as no retEnviMDFe, and is never cut to nothing.
  ASSERT_EQ(fncMDFeRecepcaoPath(batch.c_str(), reply.c_str(), 35, 2, "3.00", 1, 0), PONDAVIZ_FILE_WRITTEN);
  const std::string raw = ReadFile(reply);
  ASSERT_NE(raw.find("<retEnviMDFe "), std::string::npos);
  port_.AnswerOpen(reply);
  form_.Click("Button3");
  EXPECT_EQ(form_.LogLines().back(), Lines().loadFailed);
  EXPECT_EQ(ReadFile(reply), raw);
  EXPECT_EQ(Cell(kResponseGrid, u"cStat"), "103");
}

}  // namespace
}  // namespace mdfe::editor::cravenol

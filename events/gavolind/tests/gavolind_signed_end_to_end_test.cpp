// End to end: Tolventa's default cancellation detail put by the test into
// the detEvento of Gavolind's default event, signed by the signing library
// (infEvento) with a certificate made for the test; the signature verifies
// with xmlsec1 and the event validates with xmllint. The transmission
// library then sends it to the loopback authorizer, and Gavolind's response
// page opens the reply file fncMDFeRecepcaoEventoPath wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "call_fixture.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "events/gavolind/tform1.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_description.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"
#include "events/tolventa/tform1.h"
#include "mdfe_strings.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "pondaviz.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"
#include "platform/strings/text_lines.h"
#include "testsupport/files.h"

namespace mdfe::editor::gavolind {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;
using platform::testsupport::Certificates;
using platform::testsupport::kRowA;
using mdfe::testsupport::ValidAgainstSchema;
using mdfe::testsupport::VerifiesWithXmlsec;
using transmission::Service;
using transmission::testsupport::LoopbackAuthorizer;

// What the authorizer answers: the event registered, with every field.
const std::string kRegistered =
    "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento Id=\"ID935130000012345\">"
    "<tpAmb>2</tpAmb><verAplic>SVRS201302071800</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
    "<xMotivo>Evento registrado e vinculado à MDF-e</xMotivo>"
    "<chMDFe>35130211222333000181580010000001231123456785</chMDFe><tpEvento>110111</tpEvento>"
    "<xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2013-02-07T18:00:05-03:00</dhRegEvento>"
    "<nProt>935130000012345</nProt></infEvento></retEventoMDFe>";

loopback::Answer AnswerRegistered(const loopback::ReceivedRequest& request) {
  loopback::Answer answer = transmission::testsupport::AnswerEveryService(request);
  if (transmission::testsupport::ServiceOf(request) == Service::MDFeRecepcaoEvento)
    answer.body = transmission::testsupport::SoapReply(Service::MDFeRecepcaoEvento, kRegistered);
  return answer;
}

// The default document of a form, as "1. Novo" and the save button write it.
template <class Form>
std::string DefaultDocument(const fs::path& file) {
  ScriptedFormPort port;
  Form form;
  form.AttachPort(&port);
  form.Click("Button10");
  port.AnswerSave(file);
  form.Click("Button11");
  return mdfe::testsupport::ReadFile(file);
}

std::string SignThroughSelvarin(const std::string& document, int row) {
  mdfe_string_list* lines = mdfe_string_list_create();
  for (const std::string& line : platform::SplitLines(document)) mdfe_string_list_add(lines, line.c_str());
  mdfe_string* result = mdfe_string_create("");
  const std::uint32_t status = fncAssinarXMLidx(lines, row, result);
  std::string signedText = mdfe_string_text(result);
  mdfe_string_free(result);
  mdfe_string_list_free(lines);
  EXPECT_EQ(status, SELVARIN_OK);
  return signedText;
}

class GavolindEndToEnd : public ::testing::Test {
protected:
  std::shared_ptr<platform::ScriptedDialogPort> dialogs_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scopedDialogs_{dialogs_};
  LoopbackAuthorizer authorizer_{AnswerRegistered};
  TemporaryHome home_;
  TestClock clock_;
};

TEST_F(GavolindEndToEnd, AnEventWithItsDetailSignsVerifiesValidatesAndItsReplyOpens) {
  const std::string detail = DefaultDocument<tolventa::TForm1>(home_.Path() / "detalhe.xml");
  std::string event = DefaultDocument<TForm1>(home_.Path() / "evento.xml");
  ASSERT_FALSE(detail.empty());
  ASSERT_FALSE(event.empty());

  // The detail's root element goes into detEvento, as the host does it.
  const std::string empty = "<detEvento versaoEvento=\"3.00\"/>";
  const std::size_t at = event.find(empty);
  ASSERT_NE(at, std::string::npos) << event;
  event.replace(at, empty.size(),
                "<detEvento versaoEvento=\"3.00\">" + detail.substr(detail.find("<evCancMDFe")) + "</detEvento>");

  const std::string signedEvent = SignThroughSelvarin(event, kRowA);
  ASSERT_TRUE(signedEvent.starts_with("\xEF\xBB\xBF<?xml")) << signedEvent.substr(0, 80);
  std::string report;
  EXPECT_TRUE(VerifiesWithXmlsec(signedEvent, "http://www.portalfiscal.inf.br/mdfe:infEvento",
                                 Certificates().certAFile, &report))
      << report;
  EXPECT_TRUE(ValidAgainstSchema(signedEvent, "eventoMDFe_v3.00.xsd", &report)) << report;

  // Sent through the transmission library's public settings.
  authorizer_.DefaultRow(kRowA);
  authorizer_.StartProxy();
  const fs::path sent = home_.Path() / "evento-assinado.xml", reply = home_.Path() / "evento-ret.xml";
  mdfe::testsupport::WriteFile(sent, signedEvent);
  ASSERT_EQ(fncMDFeRecepcaoEventoPath(sent.c_str(), reply.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN);
  ASSERT_EQ(authorizer_.Server().Received().size(), 1u);
  EXPECT_NE(authorizer_.Server().Received()[0].body.find("<evCancMDFe"), std::string::npos);
  EXPECT_TRUE(ValidAgainstSchema(mdfe::testsupport::ReadFile(reply), "retEventoMDFe_v3.00.xsd", &report)) << report;

  ScriptedFormPort port;
  TForm1 form;
  form.AttachPort(&port);
  port.AnswerOpen(reply);
  form.Click("Button3");
  EXPECT_EQ(form.LogLines().back(), LinesOf("Evento MDFe").loaded);
  const ValueListGrid& ret = form.GridByName("ValueListEditor5");
  EXPECT_EQ(form.GridByName("ValueListEditor4").Value(u"Versao"), u"3.00");
  EXPECT_EQ(ret.Value(u"CStat"), u"135");
  EXPECT_EQ(ret.Value(u"XMotivo"), u"Evento registrado e vinculado à MDF-e");
  EXPECT_EQ(ret.Value(u"NProt"), u"935130000012345");
  EXPECT_EQ(ret.Value(u"ChMDFe"), form.GridByName("ValueListEditor2").Value(u"ChMDFe"));
  EXPECT_EQ(form.NomeArquivo(), reply);
}

// The stand-in's plain answer holds no infEvento: the page shows its
// version and empty cells, and the open succeeds.
TEST_F(GavolindEndToEnd, AReplyWithoutInfEventoOpensWithEmptyCells) {
  LoopbackAuthorizer plain;
  plain.DefaultRow(kRowA);
  plain.StartProxy();
  const fs::path sent = home_.Path() / "evento.xml", reply = home_.Path() / "evento-ret.xml";
  DefaultDocument<TForm1>(sent);
  ASSERT_EQ(fncMDFeRecepcaoEventoPath(sent.c_str(), reply.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN);

  ScriptedFormPort port;
  TForm1 form;
  form.AttachPort(&port);
  port.AnswerOpen(reply);
  form.Click("Button3");
  EXPECT_EQ(form.LogLines().back(), LinesOf("Evento MDFe").loaded);
  EXPECT_EQ(form.GridByName("ValueListEditor4").Value(u"Versao"), u"3.00");
  for (const GridRow& row : form.GridByName("ValueListEditor5").Rows()) EXPECT_EQ(row.value, u"") << sv::U16ToUtf8(row.key);
}

}  // namespace
}  // namespace mdfe::editor::gavolind

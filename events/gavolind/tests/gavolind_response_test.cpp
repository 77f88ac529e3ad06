// Gavolind's response page, headless: "Abrir" of event responses written
// from the response schema, of one without its optional parts, and of files
// that are no response. The response never becomes the current document.
#include "events/gavolind/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_description.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::gavolind {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V5 = "ValueListEditor5";

class GavolindResponseTest : public ::testing::Test {
protected:
  // Builds the default request first, so every test has a current document; its saved bytes in
  // request_ later show that opening a response leaves it alone.
  void SetUp() override {
    form_.AttachPort(&port_);
    form_.Click("Button10");  // a current document the response must leave alone
    ASSERT_TRUE(form_.CurrentDocument());
    request_ = form_.CurrentDocument()->OwnerDocument()->SaveToBytes();
  }
  // The scripted port answers the open dialog that Button3 raises, so the click reads that file.
  void OpenResponse(const fs::path& file) {
    port_.AnswerOpen(file);
    form_.Click("Button3");
  }
  // The response grids as "key=value" lines.
  std::string Response() const {
    // Reads V4 and then V5 in row order, so the expected text starts with Versao and lists the
    // infEvento rows after it.
    std::string text;
    for (const char* grid : {V4, V5})
      for (const GridRow& row : form_.GridByName(grid).Rows()) text += sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
    return text;
  }
  void ExpectRequestUntouched() {
    EXPECT_EQ(form_.CurrentDocument()->OwnerDocument()->SaveToBytes(), request_);
  }

  TemporaryHome home_;
  TestClock clock_;
  ScriptedFormPort port_;
  TForm1 form_;
  std::string request_;
  // The log lines written under the window's title, used to tell a successful open from a failed
  // one.
  const TitleLines lines_ = LinesOf("Evento MDFe");
};

TEST_F(GavolindResponseTest, ASchemaValidResponseFillsEveryCell) {
  const fs::path file = ProgramData("events/gavolind") / "retEventoMDFe-registrado.xml";
  ASSERT_TRUE(mdfe::testsupport::Succeeded(mdfe::testsupport::ValidateAgainstSchema(
      file, mdfe::testsupport::OfficialSchema("retEventoMDFe_v3.00.xsd"))));
  // Taken before the open, so the request grids can be compared with their state afterwards.
  const std::string requestCells = GridsText(form_);
  OpenResponse(file);
  EXPECT_EQ(form_.LogLines().back(), lines_.loaded);
  EXPECT_EQ(Response(),
            "Versao=3.00\n"
            "Id=ID935130000012345\n"
            "TpAmb=2\n"
            "VerAplic=SVRS201302071800\n"
            "COrgao=35\n"
            "CStat=135\n"
            "XMotivo=Evento registrado e vinculado à MDF-e\n"
            "ChMDFe=35130211222333000181580010000001231123456785\n"
            "TpEvento=110111\n"
            "XEvento=Cancelamento\n"
            "NSeqEvento=1\n"
            "DhRegEvento=2013-02-07T18:00:05-03:00\n"
            "NProt=935130000012345\n");
  // A successful open sets both the file name and the browser path to the response file and shows
  // page 0.
  EXPECT_EQ(form_.NomeArquivo(), file);
  EXPECT_EQ(form_.BrowserPath(), file);
  EXPECT_EQ(form_.CurrentPage(), 0);
  ExpectRequestUntouched();
  // The request page is not the response's: its cells stay as they were.
  std::string after = GridsText(form_);
  // Only the text before ValueListEditor4 is compared, the part the test takes as the request
  // grids.
  EXPECT_EQ(after.substr(0, after.find("ValueListEditor4")), requestCells.substr(0, requestCells.find("ValueListEditor4")));
}

// A rejection carries neither Id nor key, type, sequence, registration or
// protocol: those cells become empty, and the open succeeds.
TEST_F(GavolindResponseTest, AValidResponseWithoutItsOptionalPartsEmptiesThoseCells) {
  const fs::path file = ProgramData("events/gavolind") / "retEventoMDFe-rejeitado.xml";
  ASSERT_TRUE(mdfe::testsupport::Succeeded(mdfe::testsupport::ValidateAgainstSchema(
      file, mdfe::testsupport::OfficialSchema("retEventoMDFe_v3.00.xsd"))));
  // The registered response fills every cell first, so the empty cells after the rejection show
  // that the open clears rows the file lacks instead of keeping old values.
  OpenResponse(ProgramData("events/gavolind") / "retEventoMDFe-registrado.xml");
  OpenResponse(file);
  EXPECT_EQ(form_.LogLines().back(), lines_.loaded);
  EXPECT_EQ(Response(),
            "Versao=3.00\nId=\nTpAmb=2\nVerAplic=SVRS201302071800\nCOrgao=35\nCStat=215\n"
            "XMotivo=Rejeição: Falha no schema XML\nChMDFe=\nTpEvento=\nXEvento=\nNSeqEvento=\nDhRegEvento=\nNProt=\n");
  EXPECT_EQ(form_.NomeArquivo(), file);
}

TEST_F(GavolindResponseTest, AResponseWithoutInfEventoOpensWithItsVersionOnly) {
  const fs::path file = home_.Path() / "sem-infEvento.xml";
  mdfe::testsupport::WriteFile(file, "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                     "<tpAmb>2</tpAmb><cStat>107</cStat></retEventoMDFe>");
  // After the clear every cell reads "0", so the empty cells afterwards come from the open; only
  // Versao comes from the file.
  form_.Click("Button4");  // "Limpar Campos" of the response page: every cell "0"
  OpenResponse(file);
  EXPECT_EQ(form_.LogLines().back(), lines_.loaded);
  EXPECT_EQ(Response(), "Versao=3.00\nId=\nTpAmb=\nVerAplic=\nCOrgao=\nCStat=\nXMotivo=\nChMDFe=\nTpEvento=\nXEvento=\n"
                        "NSeqEvento=\nDhRegEvento=\nNProt=\n");
  ExpectRequestUntouched();
}

TEST_F(GavolindResponseTest, FilesThatAreNoResponseChangeNothing) {
  const fs::path good = ProgramData("events/gavolind") / "retEventoMDFe-registrado.xml";
  // good is opened first, so each failed open can be checked against its cells, file name and
  // browser path.
  OpenResponse(good);
  const std::string cells = GridsText(form_);
  struct Case {
    const char* name;
    fs::path file;
  };
  const Case cases[] = {
      {"the request itself", ProgramData("events/gavolind") / "foreign-eventoMDFe.xml"},
      {"missing", home_.Path() / "nao-existe.xml"},
      {"malformed", home_.Path() / "truncado.xml"},
  };
  // The truncated file ends inside an open infEvento, so it does not parse; the missing case has
  // no file at all.
  mdfe::testsupport::WriteFile(home_.Path() / "truncado.xml",
                               "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenResponse(c.file);
    // Each of the three cases logs loadFailed and changes no cell, file name or browser path.
    EXPECT_EQ(form_.LogLines().back(), lines_.loadFailed);
    EXPECT_EQ(GridsText(form_), cells);
    EXPECT_EQ(form_.NomeArquivo(), good);
    EXPECT_EQ(form_.BrowserPath(), good);
  }
  ExpectRequestUntouched();
  const std::size_t logged = form_.LogLines().size();
  // A cancelled dialog (nullopt) adds no log line.
  port_.AnswerOpen(std::nullopt);
  form_.Click("Button3");
  EXPECT_EQ(form_.LogLines().size(), logged);
}

}  // namespace
}  // namespace mdfe::editor::gavolind

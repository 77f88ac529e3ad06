// Lisprand headless: the shared suites of the programs, then the checks of
// its cells and the first event of a response.
#include "messages/lisprand/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::lisprand {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

// Every request cell in the cases below lives in this grid.
constexpr const char* kGrid = "ValueListEditor77";

// Describes Lisprand to the shared suites: its folder, document page 1, long values for every
// cell, the request schema, the refusal the defaults get, the edits that cure it, the table check
// and the sample responses.
ProgramDescription LisprandProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("lisprand", "messages/lisprand");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "mdfeConsultaDFe_v3.00.xsd";
  // The empty XServ and ChMDFe cells create no elements, which the schema requires.
  p.defaultsRefusals = {"Missing child element(s). Expected is ( {http://www.portalfiscal.inf.br/mdfe}xServ )"};
  // These two edits supply the xServ and chMDFe elements the schema requires, so the suites expect
  // the request to validate after them.
  p.cellsThatMakeItValid = {{kGrid, u"XServ", u"CONSULTAR"},
                            {kGrid, u"ChMDFe", u"35251211222333000181580010000001231123456780"}};
  // The form's own response table has no New routine. The check builds another one whose New makes
  // an empty bound retMDFeConsultaDFe, and passes it with the request table to FieldTableProblems.
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response =
        ResponseTable({[] {
                         return xmlfw::NewBoundDocument<Response>(
                             u"retMDFeConsultaDFe", &xmlfw::Create<retMDFeConsultaDFe_v300::TXMLTRetMDFeConsultaDFe>);
                       },
                       retMDFeConsultaDFe_v300::LoadRetMDFeConsultaDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  // Each sample is paired with the text file its opening is expected to produce: a full response,
  // one without events, and a rejected one.
  p.responses = {
      {BindingSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe.xml"), "abrir-retMDFeConsultaDFe.txt"},
      {BindingSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe-sem-eventos.xml"), "abrir-retMDFeConsultaDFe-sem-eventos.txt"},
      {BindingSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe-rejeitado.xml"), "abrir-retMDFeConsultaDFe-rejeitado.txt"},
  };
  return p;
}

// One description drives the generic program, document and response-page suites alike.
INSTANTIATE_TEST_SUITE_P(Lisprand, ProgramTest, ::testing::Values(LisprandProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Lisprand, DocumentProgramTest, ::testing::Values(LisprandProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Lisprand, QueryResponseTest, ::testing::Values(LisprandProgram()), CaseName);

// Members are built in declaration order, so the form is made only after its temporary home and
// test clock exist.
class LisprandCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(LisprandCells, AreCheckedBeforeTheyAreWritten) { ExpectEditedCell(form_, GetParam()); }

// The accented, signed XServ loses its colon, parentheses and accents. A 48-character XServ keeps
// 40. A Versao of "v" leaves nothing, and the last field names the versao attribute that must then
// be missing.
INSTANTIATE_TEST_SUITE_P(
    Cells, LisprandCells,
    ::testing::Values(
        EditedCell{"XServLosesSignsAndAccents", kGrid, u"XServ", "Consulta: (situação) do DF-e",
                   "Consulta situacao do DF-e", "1 xServ=Consulta situacao do DF-e", ""},
        EditedCell{"XServIsCutToForty", kGrid, u"XServ", "CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS DO MDFE",
                   "CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS", "1 xServ=CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS", ""},
        EditedCell{"ChMDFeOfFortyFiveDigitsIsCut", kGrid, u"ChMDFe", "352512112223330001815800100000012311234567801",
                   "35251211222333000181580010000001231123456780",
                   "1 chMDFe=35251211222333000181580010000001231123456780", ""},
        EditedCell{"TpAmbTakesOneDigit", kGrid, u"TpAmb", "21", "2", "1 tpAmb=2", ""},
        EditedCell{"VersaoWithoutDigitsIsNotCreated", kGrid, u"Versao", "v", "", "", "1 @versao="}),
    NameOf);

// Its own cases, on the fixture of the response page's suite.
class LisprandTest : public QueryResponseTest {};

// The file sets TpAmb 2, XServ and a 44-digit key. The grid must then list exactly these four
// rows, with Versao taken from the root attribute.
TEST_P(LisprandTest, RequestOpenFillsItsFourCellsAndNothingMore) {
  const fs::path file = f_.At("pedido.xml");
  mdfe::testsupport::WriteFile(file,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeConsultaDFe "
                               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                               "<xServ>CONSULTAR</xServ><chMDFe>35251211222333000181580010000001231123456780</chMDFe>"
                               "</mdfeConsultaDFe>");
  // Clearing first keeps the check from resting on whatever the grid held before the open.
  f_.Clear();
  f_.Open(file);
  EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(GridsText(f_.Form(), {kGrid}),
            "ValueListEditor77 Versao=3.00\nValueListEditor77 TpAmb=2\nValueListEditor77 XServ=CONSULTAR\n"
            "ValueListEditor77 ChMDFe=35251211222333000181580010000001231123456780\n");
}

// With two events of versions 1.00 and 3.00, only the first reaches ValueListEditor4.
// ValueListEditor3 shows procMDFe's own 3.00.
TEST_P(LisprandTest, TheFirstEventIsTheOneShown) {
  const fs::path file = f_.At("resposta.xml");
  mdfe::testsupport::WriteFile(file,
                               "<retMDFeConsultaDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                               "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>100</cStat><xMotivo>ok</xMotivo>"
                               "<MDFeDFe><procMDFe versao=\"3.00\"/><procEventoMDFe versao=\"1.00\"/>"
                               "<procEventoMDFe versao=\"3.00\"/></MDFeDFe></retMDFeConsultaDFe>");
  OpenResponse(file);
  EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(f_.CellText("ValueListEditor3", u"Versao"), "3.00");
  EXPECT_EQ(f_.CellText("ValueListEditor4", u"Versao"), "1.00");
}

// These two cases reuse the description given to the shared suites.
INSTANTIATE_TEST_SUITE_P(Lisprand, LisprandTest, ::testing::Values(LisprandProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::lisprand

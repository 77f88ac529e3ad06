// The DF-e query builder, headless: the query programs' suite, then the
// checks of its cells and the first event of a response.
#include "messages/lisprand/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"

namespace mdfe::editor::lisprand {
namespace {

using namespace query_testing;

// Describes Lisprand to the query programs' suite: its name, factory, table check, folder, request
// schema and root name, the refusal of the defaults, the edits that cure it, and the sample
// responses.
QueryProgram LisprandProgram() {
  QueryProgram p;
  p.name = "Lisprand";
  p.make = MakeLisprandForm;
  // The form's response table has only Load. This one adds a New that makes an empty bound
  // retMDFeConsultaDFe, so both tables can be handed to FieldTableProblems with the form.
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
  p.folder = "messages/lisprand";
  p.requestSchema = "mdfeConsultaDFe_v3.00.xsd";
  p.requestName = "mdfeConsultaDFe";
  // The empty XServ and ChMDFe cells create no elements, which the schema requires.
  p.defaultsRefusal = "Missing child element(s). Expected is ( {http://www.portalfiscal.inf.br/mdfe}xServ )";
  // Filling XServ and a 44-digit ChMDFe supplies the two elements whose absence the defaults'
  // refusal reports.
  p.cellsThatMakeItValid = {{u"XServ", u"CONSULTAR"}, {u"ChMDFe", u"35251211222333000181580010000001231123456780"}};
  // Each sample response is paired with the text file its opening should produce: full, without
  // events, and rejected.
  p.responses = {
      {UnitSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe.xml"), "abrir-retMDFeConsultaDFe.txt"},
      {UnitSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe-sem-eventos.xml"),
       "abrir-retMDFeConsultaDFe-sem-eventos.txt"},
      {UnitSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe-rejeitado.xml"),
       "abrir-retMDFeConsultaDFe-rejeitado.txt"},
  };
  return p;
}

// The name generator returns "Lisprand" for the single parameter, which gives the suite's one case
// its name.
INSTANTIATE_TEST_SUITE_P(Lisprand, QueryProgramTest, ::testing::Values(LisprandProgram()),
                         [](const auto&) { return std::string("Lisprand"); });

using LisprandTest = QueryFormTest<TForm1>;
using LisprandEditedCell = EditedCellTest<TForm1>;
constexpr const char* kGrid = "ValueListEditor77";

TEST_P(LisprandEditedCell, IsCheckedBeforeItIsWritten) { ExpectEditedCell(f_, GetParam()); }

// Here the expected text is a fragment of the built request's XML, and the last field is a
// fragment that must be absent. For example, Versao "v" keeps no digits, so no versao= appears,
// while TpAmb "21" writes <tpAmb>2</tpAmb>.
INSTANTIATE_TEST_SUITE_P(
    Cells, LisprandEditedCell,
    ::testing::Values(
        EditedCell{"XServLosesSignsAndAccents", u"XServ", u"Consulta: (situação) do DF-e", "Consulta situacao do DF-e",
                   "<xServ>Consulta situacao do DF-e</xServ>", ""},
        EditedCell{"XServIsCutToForty", u"XServ", u"CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS DO MDFE",
                   "CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS", "<xServ>CONSULTAR DOCUMENTOS FISCAIS ELETRONICOS</xServ>",
                   ""},
        EditedCell{"ChMDFeOfFortyFiveDigitsIsCut", u"ChMDFe", u"352512112223330001815800100000012311234567801",
                   "35251211222333000181580010000001231123456780",
                   "<chMDFe>35251211222333000181580010000001231123456780</chMDFe>", ""},
        EditedCell{"TpAmbTakesOneDigit", u"TpAmb", u"21", "2", "<tpAmb>2</tpAmb>", ""},
        EditedCell{"VersaoWithoutDigitsIsNotCreated", u"Versao", u"v", "", "", "versao="}),
    EditedCellName);

// After Clear, opening the request must log the loaded line and leave the grid holding exactly the
// file's four values, with TpAmb 2 and XServ CONSULTAR taking the place of the defaults.
TEST_F(LisprandTest, RequestOpenFillsItsFourCellsAndNothingMore) {
  const fs::path file = f_.Home() / "pedido.xml";
  mdfe::testsupport::WriteFile(file,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeConsultaDFe "
                               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                               "<xServ>CONSULTAR</xServ><chMDFe>35251211222333000181580010000001231123456780</chMDFe>"
                               "</mdfeConsultaDFe>");
  f_.Clear();
  f_.OpenRequest(file);
  EXPECT_EQ(f_.LastLog(), LoadedLine(form()));
  EXPECT_EQ(GridsText(form(), {kGrid}),
            "ValueListEditor77 Versao=3.00\nValueListEditor77 TpAmb=2\nValueListEditor77 XServ=CONSULTAR\n"
            "ValueListEditor77 ChMDFe=35251211222333000181580010000001231123456780\n");
}

// The response lists procEventoMDFe 1.00 before 3.00, so the event grid must show 1.00 and the
// MDF-e grid procMDFe's 3.00.
TEST_F(LisprandTest, TheFirstEventIsTheOneShown) {
  const fs::path file = f_.Home() / "resposta.xml";
  mdfe::testsupport::WriteFile(file,
                               "<retMDFeConsultaDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                               "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>100</cStat><xMotivo>ok</xMotivo>"
                               "<MDFeDFe><procMDFe versao=\"3.00\"/><procEventoMDFe versao=\"1.00\"/>"
                               "<procEventoMDFe versao=\"3.00\"/></MDFeDFe></retMDFeConsultaDFe>");
  f_.OpenResponse(file);
  EXPECT_EQ(f_.LastLog(), LoadedLine(form()));
  EXPECT_EQ(f_.Cell("ValueListEditor3", u"Versao"), "3.00");
  EXPECT_EQ(f_.Cell("ValueListEditor4", u"Versao"), "1.00");
}

}  // namespace
}  // namespace mdfe::editor::lisprand

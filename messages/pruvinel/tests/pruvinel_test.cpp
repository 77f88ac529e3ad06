// The service status query builder, headless: the query programs' suite,
// then the checks of its cells and the response's integer tMed.
#include "messages/pruvinel/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"

namespace mdfe::editor::pruvinel {
namespace {

using namespace query_testing;

// Describes Pruvinel to the shared QueryProgramTest suite: its factory, folder, request schema and
// name, and two sample responses with their expected text. One response has every optional item
// and the other has none.
QueryProgram PruvinelProgram() {
  QueryProgram p;
  p.name = "Pruvinel";
  p.make = MakePruvinelForm;
  // The program's default response table leaves New empty. This check rebuilds the table with a
  // New routine that creates a bound retConsStatServMDFe, then checks both tables against this
  // form.
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response =
        ResponseTable({[] {
                         return xmlfw::NewBoundDocument<Response>(
                             u"retConsStatServMDFe", &xmlfw::Create<retConsStatServMDFe_v300::TXMLTRetConsStatServ>);
                       },
                       retConsStatServMDFe_v300::LoadRetConsStatServMDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.folder = "messages/pruvinel";
  p.requestSchema = "consStatServMDFe_v3.00.xsd";
  // This is the request's root element name, which differs from its page name
  // consStatServMDFeEnvio.
  p.requestName = "consStatServMDFe";
  // Every optional item, and none of them (no tMed, dhRetorno or xObs).
  p.responses = {
      {UnitSample("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"), "abrir-retConsStatServMDFe.txt"},
      {UnitSample("retConsStatServMDFe_v300", "retConsStatServMDFe-minimo.xml"),
       "abrir-retConsStatServMDFe-minimo.txt"},
  };
  return p;
}

// There is only one program, so the case name is the fixed string 'Pruvinel'.
INSTANTIATE_TEST_SUITE_P(Pruvinel, QueryProgramTest, ::testing::Values(PruvinelProgram()),
                         [](const auto&) { return std::string("Pruvinel"); });

using PruvinelTest = QueryFormTest<TForm1>;
using PruvinelEditedCell = EditedCellTest<TForm1>;

// Each case runs on a fresh fixture, so earlier edits never leak into it.
TEST_P(PruvinelEditedCell, IsCheckedBeforeItIsWritten) { ExpectEditedCell(f_, GetParam()); }

// Written results are XML fragments. 'Situ:ção' becomes <xServ>Situca</xServ> after it loses the
// colon and accents and is cut to six. ' 21 ' gives <tpAmb>2</tpAmb>, and 'v3.00a' gives the
// attribute versao="3.00".
INSTANTIATE_TEST_SUITE_P(
    Cells, PruvinelEditedCell,
    ::testing::Values(EditedCell{"XServIsCutToSix", u"XServ", u"STATUS DO SERVIÇO", "STATUS", "<xServ>STATUS</xServ>", ""},
                      EditedCell{"XServLosesAccentsAndSigns", u"XServ", u"Situ:ção", "Situca", "<xServ>Situca</xServ>",
                                 ""},
                      EditedCell{"TpAmbTakesOneDigit", u"TpAmb", u" 21 ", "2", "<tpAmb>2</tpAmb>", ""},
                      EditedCell{"VersaoKeepsDigitsAndPoint", u"Versao", u"v3.00a", "3.00", "versao=\"3.00\"", ""}),
    EditedCellName);

// Writes a full response with the given tMed text into folder/resposta.xml, replacing any earlier
// file, and returns that path.
fs::path ResponseWithTMed(const fs::path& folder, const std::string& tMed) {
  const fs::path file = folder / "resposta.xml";
  mdfe::testsupport::WriteFile(file,
                               "<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                               "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>107</cStat><xMotivo>ok</xMotivo>"
                               "<cUF>35</cUF><dhRecbto>2025-12-15T10:30:00-03:00</dhRecbto><tMed>" +
                                   tMed +
                                   "</tMed><dhRetorno>2025-12-15T11:00:00-03:00</dhRetorno><xObs>obs</xObs>"
                                   "</retConsStatServMDFe>");
  return file;
}

// Each stored tMed goes through an int, so '0042' shows as '42'. The last log line is the form's
// loaded line, and XObs shows 'obs', so the open reached the end.
TEST_F(PruvinelTest, TMedPassesThroughAnInteger) {
  for (const auto& [stored, shown] : {std::pair{"1", "1"}, {"0042", "42"}, {"120", "120"}}) {
    SCOPED_TRACE(stored);
    // Clearing first stops a previous iteration's cells from passing for this one's.
    f_.Clear();
    f_.OpenResponse(ResponseWithTMed(f_.Home(), stored));
    EXPECT_EQ(f_.LastLog(), LoadedLine(form()));
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"TMed"), shown);
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"XObs"), "obs");
  }
}

// A tMed that is no whole number stops the "Abrir" after DhRecbto.
TEST_F(PruvinelTest, ATMedThatIsNoNumberStopsTheOpenAfterDhRecbto) {
  // An empty <tMed></tMed> is a present node. It fails the int conversion rather than showing
  // blank, as a missing tMed would.
  for (const char* stored : {"x", "", "1.5"}) {
    SCOPED_TRACE(stored);
    f_.Clear();
    f_.OpenResponse(ResponseWithTMed(f_.Home(), stored));
    // The log ends with the form's load-failed line rather than its loaded line.
    EXPECT_EQ(f_.LastLog(), LoadFailedLine(form()));
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"DhRecbto"), "2025-12-15T10:30:00-03:00");
    // DhRecbto, before TMed, was already filled. TMed, DhRetorno and XObs keep the '0' that
    // f_.Clear() left, because the open stopped at TMed.
    for (const char16_t* key : {u"TMed", u"DhRetorno", u"XObs"}) EXPECT_EQ(f_.Cell("ValueListEditor1", key), "0");
  }
}

}  // namespace
}  // namespace mdfe::editor::pruvinel

// Pruvinel headless: the shared suites of the programs, then the checks of
// its cells and the response's integer tMed.
#include "messages/pruvinel/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::pruvinel {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

// Describes Pruvinel to the three shared suites. documentPage 1 is the response page
// consStatServMDFeResposta, and requests are checked against the consStatServMDFe schema. Two
// sample responses are opened, one with every optional item and one with none.
ProgramDescription PruvinelProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("pruvinel", "messages/pruvinel");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "consStatServMDFe_v3.00.xsd";
  // The default response table lacks a New routine, so one is built here that creates a bound
  // retConsStatServMDFe. FieldTableProblems checks it together with the form's request table.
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
  // Every optional item, and none of them (no tMed, dhRetorno or xObs).
  p.responses = {
      {BindingSample("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"), "abrir-retConsStatServMDFe.txt"},
      {BindingSample("retConsStatServMDFe_v300", "retConsStatServMDFe-minimo.xml"), "abrir-retConsStatServMDFe-minimo.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Pruvinel, ProgramTest, ::testing::Values(PruvinelProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Pruvinel, DocumentProgramTest, ::testing::Values(PruvinelProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Pruvinel, QueryResponseTest, ::testing::Values(PruvinelProgram()), CaseName);

// This is the request grid's name from PruvinelDefinition, not the response grid ValueListEditor1.
constexpr const char* kGrid = "ValueListEditor77";

// form_ is declared last, so the temporary home and the test clock exist before it is built and
// are destroyed after it.
class PruvinelCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(PruvinelCells, AreCheckedBeforeTheyAreWritten) { ExpectEditedCell(form_, GetParam()); }

// Traced cases: 'Situ:ção' loses its colon and accents, giving 'Situcao', and is then cut to six
// characters, 'Situca'. ' 21 ' keeps one digit, '2', and 'v3.00a' keeps only the digits and the
// point, '3.00', written as the versao attribute.
INSTANTIATE_TEST_SUITE_P(
    Cells, PruvinelCells,
    ::testing::Values(EditedCell{"XServIsCutToSix", kGrid, u"XServ", "STATUS DO SERVIÇO", "STATUS", "1 xServ=STATUS", ""},
                      EditedCell{"XServLosesAccentsAndSigns", kGrid, u"XServ", "Situ:ção", "Situca", "1 xServ=Situca", ""},
                      EditedCell{"TpAmbTakesOneDigit", kGrid, u"TpAmb", " 21 ", "2", "1 tpAmb=2", ""},
                      EditedCell{"VersaoKeepsDigitsAndPoint", kGrid, u"Versao", "v3.00a", "3.00", "1 @versao=3.00", ""}),
    NameOf);

// Its own cases, on the fixture of the response page's suite.
class PruvinelTest : public QueryResponseTest {
protected:
  // Writes a complete response with the given tMed text in place. Every call uses the same
  // resposta.xml, so each loop iteration overwrites the previous file.
  fs::path ResponseWithTMed(const std::string& tMed) {
    const fs::path file = f_.At("resposta.xml");
    mdfe::testsupport::WriteFile(file,
                                 "<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                 "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>107</cStat><xMotivo>ok</xMotivo>"
                                 "<cUF>35</cUF><dhRecbto>2025-12-15T10:30:00-03:00</dhRecbto><tMed>" +
                                     tMed +
                                     "</tMed><dhRetorno>2025-12-15T11:00:00-03:00</dhRetorno><xObs>obs</xObs>"
                                     "</retConsStatServMDFe>");
    return file;
  }
};

// The stored text goes through an int and back, so '0042' shows as '42' while '1' and '120' stay
// as they are. XObs comes after TMed, so its 'obs' shows that the open reached the end.
TEST_P(PruvinelTest, TMedPassesThroughAnInteger) {
  for (const auto& [stored, shown] : {std::pair{"1", "1"}, {"0042", "42"}, {"120", "120"}}) {
    SCOPED_TRACE(stored);
    // Clearing before each open stops one iteration's cells from passing for the next one's.
    f_.Clear();
    OpenResponse(ResponseWithTMed(stored));
    EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
    EXPECT_EQ(f_.CellText("ValueListEditor1", u"TMed"), shown);
    EXPECT_EQ(f_.CellText("ValueListEditor1", u"XObs"), "obs");
  }
}

// A tMed that is no whole number stops the "Abrir" after DhRecbto.
TEST_P(PruvinelTest, ATMedThatIsNoNumberStopsTheOpenAfterDhRecbto) {
  // An empty <tMed></tMed> is still a present node. It therefore fails the int conversion instead
  // of showing blank, as a missing tMed does.
  for (const char* stored : {"x", "", "1.5"}) {
    SCOPED_TRACE(stored);
    f_.Clear();
    OpenResponse(ResponseWithTMed(stored));
    EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed);
    // DhRecbto, the cell just before TMed, was written before the failure.
    EXPECT_EQ(f_.CellText("ValueListEditor1", u"DhRecbto"), "2025-12-15T10:30:00-03:00");
    // TMed and the cells after it keep the '0' they held after f_.Clear(), because the open
    // stopped before reaching them.
    for (const char16_t* key : {u"TMed", u"DhRetorno", u"XObs"}) EXPECT_EQ(f_.CellText("ValueListEditor1", key), "0");
  }
}

// PruvinelTest reuses QueryResponseTest's fixture, so it needs its own instantiation with the same
// program.
INSTANTIATE_TEST_SUITE_P(Pruvinel, PruvinelTest, ::testing::Values(PruvinelProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::pruvinel

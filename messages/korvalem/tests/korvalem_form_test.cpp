// Korvalem headless: the shared suites of the programs, then the checks of
// its cells, its integer items, and the first document of a distribution response.
#include "messages/korvalem/tform1.h"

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

namespace mdfe::editor::korvalem {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

constexpr const char* kGrid = "ValueListEditor1";

ProgramDescription KorvalemProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("korvalem", "messages/korvalem");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "distMDFe_v3.00.xsd";
  // The default NSU has 7 digits; the schema takes 15.
  p.defaultsRefusals = {"The value '1345678' is not accepted by the pattern '[0-9]{15}'"};
  p.cellsThatMakeItValid = {{kGrid, u"UltNSU", u"000000001345678"}};
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retDistMDFe", &xmlfw::Create<retDistMDFe_v300::TXMLTRetDistDFe>);
                                         },
                                         retDistMDFe_v300::LoadRetDistMDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.responses = {
      {BindingSample("retDistMDFe_v300", "retDistMDFe.xml"), "abrir-retDistMDFe.txt"},
      {BindingSample("retDistMDFe_v300", "retDistMDFe-compactado.xml"), "abrir-retDistMDFe-compactado.txt"},
      {BindingSample("retDistMDFe_v300", "retDistMDFe-vazio.xml"), "abrir-retDistMDFe-vazio.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Korvalem, ProgramTest, ::testing::Values(KorvalemProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Korvalem, DocumentProgramTest, ::testing::Values(KorvalemProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Korvalem, QueryResponseTest, ::testing::Values(KorvalemProgram()), CaseName);

class KorvalemCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(KorvalemCells, AreCheckedBeforeTheyAreWritten) { ExpectEditedCell(form_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, KorvalemCells,
    ::testing::Values(
        EditedCell{"VerAplicLosesAccentsAndSigns", kGrid, u"VerAplic", " Ação:(2) ", "Acao2", "1 verAplic=Acao2", ""},
        // The limit counts what the filter leaves: the blank before "10" is the ninth.
        EditedCell{"VerAplicIsCutToNineAndLosesTheBlankTheCutLeft", kGrid, u"VerAplic", "Versão ç: 10", "Versao c",
                   "1 verAplic=Versao c", ""},
        EditedCell{"UltNSUOfSixteenDigitsIsCut", kGrid, u"UltNSU", "1234567890123456", "123456789012345",
                   "1 ultNSU=123456789012345", ""},
        EditedCell{"TpAmbTakesFourDigits", kGrid, u"TpAmb", "12345", "1234", "1 tpAmb=1234", ""},
        EditedCell{"IndDFeBecomesAnInteger", kGrid, u"IndDFe", " 1x", "1", "1 indDFe=1", ""},
        EditedCell{"EmptyIndCompRetIsNotCreated", kGrid, u"IndCompRet", "  ", "", "", "1 indCompRet="},
        EditedCell{"UltNSUWithoutDigitsIsNotCreated", kGrid, u"UltNSU", "NSU", "", "", "1 ultNSU="}),
    NameOf);

// Its own cases, on the fixture of the response page's suite.
class KorvalemTest : public QueryResponseTest {};

// "." passes the check of IndDFe but is no number: the build fails and the
// previous request stays the one "2. Salvar" writes.
TEST_P(KorvalemTest, AnIndicatorThatIsNoNumberFailsTheBuildAndKeepsThePreviousRequest) {
  f_.New();
  const std::string first = f_.Save("atual.xml");
  for (const char16_t* key : {u"IndDFe", u"IndCompRet"}) {
    SCOPED_TRACE(sv::U16ToUtf8(key));
    f_.Form().GridByName(kGrid).SetValue(key, u".");
    f_.New();
    // The conversion's own text stays, after a sentence naming the cell.
    EXPECT_EQ(f_.NewLines(), (std::vector<std::string>{f_.Lines().buildFailed,
                                                       std::string(kNow) + " - O valor de " + sv::U16ToUtf8(key) +
                                                           " (distDFe) não foi aceito: não é um número inteiro ('.' is "
                                                           "not a valid integer value)."}));
    EXPECT_EQ(f_.CellText(kGrid, key), ".");
    EXPECT_EQ(f_.Save("atual.xml"), first);
    f_.Form().GridByName(kGrid).SetValue(key, u"1");
  }
}

// Opening a request whose indDFe is no number fails after Versao, TpAmb and
// VerAplic were filled; the cells after them keep what they held.
TEST_P(KorvalemTest, OpeningARequestWithAnIndicatorThatIsNoNumberFailsMidway) {
  const fs::path file = f_.At("pedido.xml");
  mdfe::testsupport::WriteFile(file,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><distMDFe "
                               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                               "<verAplic>APP 2</verAplic><indDFe>um</indDFe><indCompRet>0</indCompRet>"
                               "<ultNSU>000000000000009</ultNSU></distMDFe>");
  f_.Clear();
  f_.Open(file);
  EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed);
  EXPECT_EQ(GridsText(f_.Form(), {kGrid}),
            "ValueListEditor1 Versao=3.00\nValueListEditor1 TpAmb=2\nValueListEditor1 VerAplic=APP 2\n"
            "ValueListEditor1 IndDFe=0\nValueListEditor1 IndCompRet=0\nValueListEditor1 UltNSU=0\n");
}

INSTANTIATE_TEST_SUITE_P(Korvalem, KorvalemTest, ::testing::Values(KorvalemProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::korvalem

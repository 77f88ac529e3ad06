// The distribution query builder, headless: the query programs' suite, then
// the checks of its cells, its integer items, and the first document of a
// distribution response.
#include "messages/korvalem/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"

namespace mdfe::editor::korvalem {
namespace {

using namespace query_testing;

QueryProgram KorvalemProgram() {
  QueryProgram p;
  p.name = "Korvalem";
  p.make = MakeKorvalemForm;
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retDistMDFe", &xmlfw::Create<retDistMDFe_v300::TXMLTRetDistDFe>);
                                         },
                                         retDistMDFe_v300::LoadRetDistMDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.folder = "messages/korvalem";
  p.requestSchema = "distMDFe_v3.00.xsd";
  p.requestName = "distDFe";
  // The default NSU has 7 digits; the schema takes 15.
  p.defaultsRefusal = "The value '1345678' is not accepted by the pattern '[0-9]{15}'";
  p.cellsThatMakeItValid = {{u"UltNSU", u"000000001345678"}};
  p.responses = {
      {UnitSample("retDistMDFe_v300", "retDistMDFe.xml"), "abrir-retDistMDFe.txt"},
      {UnitSample("retDistMDFe_v300", "retDistMDFe-compactado.xml"), "abrir-retDistMDFe-compactado.txt"},
      {UnitSample("retDistMDFe_v300", "retDistMDFe-vazio.xml"), "abrir-retDistMDFe-vazio.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Korvalem, QueryProgramTest, ::testing::Values(KorvalemProgram()),
                         [](const auto&) { return std::string("Korvalem"); });

using KorvalemTest = QueryFormTest<TForm1>;
constexpr const char* kGrid = "ValueListEditor1";

using KorvalemEditedCell = EditedCellTest<TForm1>;

TEST_P(KorvalemEditedCell, IsCheckedBeforeItIsWritten) { ExpectEditedCell(f_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, KorvalemEditedCell,
    ::testing::Values(
        EditedCell{"VerAplicLosesAccentsAndSigns", u"VerAplic", u" Ação:(2) ", "Acao2", "<verAplic>Acao2</verAplic>",
                   ""},
        // The limit counts what the filter leaves: the blank before "10" is the ninth.
        EditedCell{"VerAplicIsCutToNine", u"VerAplic", u"Versão ç: 10", "Versao c ", "<verAplic>Versao c </verAplic>",
                   ""},
        EditedCell{"UltNSUOfSixteenDigitsIsCut", u"UltNSU", u"1234567890123456", "123456789012345",
                   "<ultNSU>123456789012345</ultNSU>", ""},
        EditedCell{"TpAmbTakesFourDigits", u"TpAmb", u"12345", "1234", "<tpAmb>1234</tpAmb>", ""},
        EditedCell{"IndDFeBecomesAnInteger", u"IndDFe", u" 1x", "1", "<indDFe>1</indDFe>", ""},
        EditedCell{"EmptyIndCompRetIsNotCreated", u"IndCompRet", u"  ", "", "", "indCompRet"},
        EditedCell{"UltNSUWithoutDigitsIsNotCreated", u"UltNSU", u"NSU", "", "", "ultNSU"}),
    EditedCellName);

// "." passes the check of IndDFe but is no number: the build fails and the
// previous request stays the one "2. Salvar" writes.
TEST_F(KorvalemTest, AnIndicatorThatIsNoNumberFailsTheBuildAndKeepsThePreviousRequest) {
  f_.New();
  const std::string first = f_.CurrentRequest();
  for (const char16_t* key : {u"IndDFe", u"IndCompRet"}) {
    SCOPED_TRACE(sv::U16ToUtf8(key));
    f_.SetCell(kGrid, key, u".");
    f_.New();
    EXPECT_EQ(f_.LastLog(), BuildFailedLine(form()));
    EXPECT_EQ(f_.Cell(kGrid, key), ".");
    EXPECT_EQ(f_.CurrentRequest(), first);
    f_.SetCell(kGrid, key, u"1");
  }
}

// Opening a request whose indDFe is no number fails after Versao, TpAmb and
// VerAplic were filled; the cells after them keep what they held.
TEST_F(KorvalemTest, OpeningARequestWithAnIndicatorThatIsNoNumberFailsMidway) {
  const fs::path file = f_.Home() / "pedido.xml";
  mdfe::testsupport::WriteFile(file,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><distMDFe "
                               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                               "<verAplic>APP 2</verAplic><indDFe>um</indDFe><indCompRet>0</indCompRet>"
                               "<ultNSU>000000000000009</ultNSU></distMDFe>");
  f_.Clear();
  f_.OpenRequest(file);
  EXPECT_EQ(f_.LastLog(), LoadFailedLine(form()));
  EXPECT_EQ(GridsText(form(), {kGrid}),
            "ValueListEditor1 Versao=3.00\nValueListEditor1 TpAmb=2\nValueListEditor1 VerAplic=APP 2\n"
            "ValueListEditor1 IndDFe=0\nValueListEditor1 IndCompRet=0\nValueListEditor1 UltNSU=0\n");
}

}  // namespace
}  // namespace mdfe::editor::korvalem

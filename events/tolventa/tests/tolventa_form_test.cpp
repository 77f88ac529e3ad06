// Tolventa headless: the shared suites of the programs, and the checks of its cells.
#include "events/tolventa/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/schema_classes.h"

namespace mdfe::editor::tolventa {
namespace {

using namespace editor::testsupport;

// Only this description sets the schema name; the window test's copy of TolventaProgram leaves it
// unset, since its suites are given none.
ProgramDescription TolventaProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("tolventa", "events/tolventa");
  p.schema = "evCancMDFe_v3.00.xsd";
  return p;
}

// Both shared suites run one case, this one description, with CaseName naming it.
INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramTest, ::testing::Values(TolventaProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Tolventa, DocumentProgramTest, ::testing::Values(TolventaProgram()), CaseName);

// Members are built in declaration order, so each case gets a fresh home folder and test clock
// before its form is made.
class TolventaCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

// Each row's grid, key, typed text and expected results are handed with the form to
// ExpectEditedCell.
TEST_P(TolventaCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

// Longer than the 255 the form's table allows XJust, so the cut shows.
const std::string k300(300, 'j');

// Traced digits: "935.250.000.000.001-77" keeps 93525000000000177, seventeen digits, cut to
// fifteen gives 935250000000001; " 1234ABC-90:12345678 " keeps 12349012345678. Only the empty
// XJust row fills the last field, with "1 xJust=".
INSTANTIATE_TEST_SUITE_P(
    Cells, TolventaCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo12", "ValueListEditor77", u"DescEvento", "Cancelamento do MDF-e", "Cancelamento",
                   "1 descEvento=Cancelamento", ""},
        // Typed as text, a code of digits for the schema: the protocol keeps its digits.
        EditedCell{"NProtKeepsItsDigits", "ValueListEditor77", u"NProt", " 1234ABC-90:12345678 ", "12349012345678",
                   "1 nProt=12349012345678", ""},
        EditedCell{"NProtCutTo15AfterItsMaskGoes", "ValueListEditor77", u"NProt", "935.250.000.000.001-77",
                   "935250000000001", "1 nProt=935250000000001", ""},
        EditedCell{"XJustLosesAccentsAndColon", "ValueListEditor77", u"XJust", "  Justificação: erro de digitação ",
                   "Justificacao erro de digitacao", "1 xJust=Justificacao erro de digitacao", ""},
        EditedCell{"XJustKeepsThePlainLetterOfEveryAccent", "ValueListEditor77", u"XJust", "Niño è Über ñ",
                   "Nino e Uber n", "1 xJust=Nino e Uber n", ""},
        EditedCell{"XJustCutTo255", "ValueListEditor77", u"XJust", k300, std::string(255, 'j'),
                   "1 xJust=" + std::string(255, 'j'), ""},
        EditedCell{"EmptyXJustWritesNoElement", "ValueListEditor77", u"XJust", "   ", "", "", "1 xJust="}),
    NameOf);

// A row that states another class than the schema's type is named, with
// the type it holds; a row written as typed states none.
TEST(TolventaSchemaClasses, ARowStatingAnotherClassThanItsSchemaIsNamed) {
  using namespace evCancMDFe_v300;
  constexpr auto Doc = Start<IXMLEvCancMDFe>;
  // This table swaps the form's own classes, Digits for DescEvento and Text for NProt, so both
  // rows clash with the schema; XJust, AsTyped, states no class and is never named.
  const FieldTable<IXMLEvCancMDFe> table({NewEvCancMDFeDocument, LoadEvCancMDFeDocument},
                                         {Cell("ValueListEditor77", u"DescEvento", C(12, kDigits), Doc, FIELD(DescEvento)),
                                          Cell("ValueListEditor77", u"NProt", C(15, kText), Doc, FIELD(NProt)),
                                          Cell("ValueListEditor77", u"XJust", AsTyped, Doc, FIELD(XJust))});
  // Problems come in table order, rows counted from 1, each giving the class stated, the schema
  // path, its type and the class it implies.
  EXPECT_EQ(SchemaClassProblems(table, "evCancMDFe_v3.00.xsd"),
            (std::vector<std::string>{
                "row 1 (ValueListEditor77 DescEvento) states Digits: evCancMDFe/descEvento is a restriction of "
                "xs:string, Text",
                "row 2 (ValueListEditor77 NProt) states Text: evCancMDFe/nProt is TProt, Digits"}));
}

}  // namespace
}  // namespace mdfe::editor::tolventa

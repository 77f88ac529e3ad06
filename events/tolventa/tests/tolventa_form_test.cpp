// Tolventa headless: the shared suites of the programs, and the checks of its cells.
#include "events/tolventa/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"

namespace mdfe::editor::tolventa {
namespace {

using namespace editor::testsupport;

ProgramDescription TolventaProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("tolventa", "events/tolventa");
  p.schema = "evCancMDFe_v3.00.xsd";
  return p;
}

INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramTest, ::testing::Values(TolventaProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Tolventa, DocumentProgramTest, ::testing::Values(TolventaProgram()), CaseName);

class TolventaCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(TolventaCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

const std::string k300(300, 'j');

INSTANTIATE_TEST_SUITE_P(
    Cells, TolventaCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo12", "ValueListEditor77", u"DescEvento", "Cancelamento do MDF-e", "Cancelamento",
                   "1 descEvento=Cancelamento", ""},
        // Text, not a number: the protocol keeps its letters.
        EditedCell{"NProtKeepsLetters", "ValueListEditor77", u"NProt", " 1234ABC-90:12345678 ", "1234ABC-9012345",
                   "1 nProt=1234ABC-9012345", ""},
        EditedCell{"XJustLosesAccentsAndColon", "ValueListEditor77", u"XJust", "  Justificação: erro de digitação ",
                   "Justificacao erro de digitacao", "1 xJust=Justificacao erro de digitacao", ""},
        EditedCell{"XJustKeepsThePlainLetterOfEveryAccent", "ValueListEditor77", u"XJust", "Niño è Über ñ",
                   "Nino e Uber n", "1 xJust=Nino e Uber n", ""},
        EditedCell{"XJustCutTo255", "ValueListEditor77", u"XJust", k300, std::string(255, 'j'),
                   "1 xJust=" + std::string(255, 'j'), ""},
        EditedCell{"EmptyXJustWritesNoElement", "ValueListEditor77", u"XJust", "   ", "", "", "1 xJust="}),
    NameOf);

}  // namespace
}  // namespace mdfe::editor::tolventa

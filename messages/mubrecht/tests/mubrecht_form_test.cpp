// Mubrecht headless: the shared suites of the programs, then the checks of its cells.
#include "messages/mubrecht/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "model/xmlfw/binding.h"
#include "testsupport/peers.h"

namespace mdfe::editor::mubrecht {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

// Describes Mubrecht to the three shared suites below. documentPage 1 is the response page
// retConsSitMDFe, and requests are checked against the consSitMDFe schema. Two sample responses
// are opened and each is compared with its expected text file.
ProgramDescription MubrechtProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("mubrecht", "messages/mubrecht");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "consSitMDFe_v3.00.xsd";
  // The program's own response table has no New routine, so this check builds one that creates a
  // bound document rooted at retConsSitMDFe. FieldTableProblems then checks the form's request
  // table and this response table together.
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retConsSitMDFe", &xmlfw::Create<retConsSitMDFe_v300::TXMLTRetConsSitMDFe>);
                                         },
                                         retConsSitMDFe_v300::LoadRetConsSitMDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  // The protocol with two events (the first one's version shown; the InfProt
  // grid is never filled), and a rejection without either.
  p.responses = {
      {BindingSample("retConsSitMDFe_v300", "retConsSitMDFe.xml"), "abrir-retConsSitMDFe.txt"},
      {BindingSample("retConsSitMDFe_v300", "retConsSitMDFe-rejeitado.xml"), "abrir-retConsSitMDFe-rejeitado.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Mubrecht, ProgramTest, ::testing::Values(MubrechtProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Mubrecht, DocumentProgramTest, ::testing::Values(MubrechtProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Mubrecht, QueryResponseTest, ::testing::Values(MubrechtProgram()), CaseName);

constexpr const char* kGrid = "ValueListEditor1";

// Members are built in declaration order. The temporary home and the test clock exist before form_
// is built, and they are destroyed after it.
class MubrechtCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

// gtest builds a fresh fixture for each case, so one cell's edit never carries into the next case.
TEST_P(MubrechtCells, AreCheckedBeforeTheyAreWritten) { ExpectEditedCell(form_, GetParam()); }

// Traced cases: TpAmb '12345' shows as '1234', and 'CONSULTAR SITUAÇÃO' keeps its first nine
// characters, 'CONSULTAR'. A 45-digit ChMDFe loses its last digit to fit 44. The empty XServ
// expects no written line, and its last field holds '1 xServ=' where the other cases hold nothing.
INSTANTIATE_TEST_SUITE_P(
    Cells, MubrechtCells,
    ::testing::Values(EditedCell{"TpAmbOfFourDigitsIsWhole", kGrid, u"TpAmb", "1234", "1234", "1 tpAmb=1234", ""},
                      EditedCell{"TpAmbIsCutToFour", kGrid, u"TpAmb", "12345", "1234", "1 tpAmb=1234", ""},
                      EditedCell{"XServIsCutToNine", kGrid, u"XServ", "CONSULTAR SITUAÇÃO", "CONSULTAR",
                                 "1 xServ=CONSULTAR", ""},
                      EditedCell{"ChMDFeOfFortyFiveDigitsIsCut", kGrid, u"ChMDFe",
                                 "352512112223330001815800100000012311234567801",
                                 "35251211222333000181580010000001231123456780",
                                 "1 chMDFe=35251211222333000181580010000001231123456780", ""},
                      EditedCell{"EmptyXServIsNotCreated", kGrid, u"XServ", "", "", "", "1 xServ="}),
    NameOf);

}  // namespace
}  // namespace mdfe::editor::mubrecht

// Rivostag headless: the shared suites of the programs, the checks of its cells,
// the closing date in both forms.
#include "events/rivostag/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"

namespace mdfe::editor::rivostag {

using namespace editor::testsupport;

namespace {

ProgramDescription RivostagProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("rivostag", "events/rivostag");
  p.schema = "evEncMDFe_v3.00.xsd";
  return p;
}

INSTANTIATE_TEST_SUITE_P(Rivostag, ProgramTest, ::testing::Values(RivostagProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Rivostag, DocumentProgramTest, ::testing::Values(RivostagProgram()), CaseName);


class RivostagCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(RivostagCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

constexpr const char* V2 = "ValueListEditor2";

INSTANTIATE_TEST_SUITE_P(
    Cells, RivostagCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo12", V2, u"DescEvento", " Encerramento do MDF-e", "Encerramento",
                   "1 descEvento=Encerramento", ""},
        EditedCell{"DescEventoLosesItsAccent", V2, u"DescEvento", "Encerramênto", "Encerramento",
                   "1 descEvento=Encerramento", ""},
        EditedCell{"NProtKeepsDigitsOnly", V2, u"NProt", "935-13/0000 0123AB45", "935130000012345",
                   "1 nProt=935130000012345", ""},
        EditedCell{"NProtCutTo15", V2, u"NProt", "93513000001234567", "935130000012345", "1 nProt=935130000012345", ""},
        EditedCell{"CUFLosesLetters", V2, u"CUF", "SP 35", "35", "1 cUF=35", ""},
        EditedCell{"CMunCutTo7", V2, u"CMun", "35503080", "3550308", "1 cMun=3550308", ""},
        EditedCell{"CUFWithoutDigitsWritesNothing", V2, u"CUF", "SP", "", "", "1 cUF="},
        // Dates in both forms; a time after a pt-BR date is dropped.
        EditedCell{"DtEncPtBr", V2, u"DtEnc", "27/02/2013", "27/02/2013", "1 dtEnc=2013-02-27", ""},
        EditedCell{"DtEncShortPtBr", V2, u"DtEnc", "5/3/2014", "5/3/2014", "1 dtEnc=2014-03-05", ""},
        EditedCell{"DtEncPtBrWithTime", V2, u"DtEnc", "27/02/2013 18:00", "27/02/2013 18:00", "1 dtEnc=2013-02-27", ""},
        EditedCell{"DtEncIso", V2, u"DtEnc", "2014-12-31", "2014-12-31", "1 dtEnc=2014-12-31", ""},
        EditedCell{"EmptyDtEncWritesNothing", V2, u"DtEnc", "", "", "", "1 dtEnc="}),
    NameOf);

// A DtEnc that is no date fails "1. Novo"; the previous document stays the
// current one, and a first build that fails leaves none.
TEST(RivostagDates, ACellThatIsNoDateKeepsThePreviousDocument) {
  TemporaryHome home;
  TestClock clock;
  ExpectEachValueFailsNew<TForm1>(V2, u"DtEnc",
                                  {"31/02/2013", "2013-02-30", "27-02-2013", "2013-02-27T18:00:00", "amanhã", "27/02/13"});
}

}  // namespace
}  // namespace mdfe::editor::rivostag

// Fenstrau headless: the shared suites of the programs, then what is its own:
// a request built from the cells as they stand, a request "Abrir" that fills
// every cell, and the response inside the transmission library's result wrapper.
#include "messages/fenstrau/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::fenstrau {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;
using mdfe::testsupport::ReadFile;

ProgramDescription FenstrauProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("fenstrau", "messages/fenstrau");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "consReciMDFe_v3.00.xsd";
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retConsReciMDFe",
                                               &xmlfw::Create<retConsReciMDFe_v300::TXMLTRetConsReciMDFe>);
                                         },
                                         LoadRetConsReciMDFeReply});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.responses = {
      // As the transmission library's receipt query writes its reply file
      // (the one the window suite opens).
      {p.data / "mdfeRetRecepcaoResult.xml", "abrir-retConsReciMDFe.txt"},
      {BindingSample("retConsReciMDFe_v300", "retConsReciMDFe.xml"), "abrir-retConsReciMDFe.txt"},
      {BindingSample("retConsReciMDFe_v300", "retConsReciMDFe-rejeitado.xml"), "abrir-retConsReciMDFe-rejeitado.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Fenstrau, ProgramTest, ::testing::Values(FenstrauProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Fenstrau, DocumentProgramTest, ::testing::Values(FenstrauProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Fenstrau, QueryResponseTest, ::testing::Values(FenstrauProgram()), CaseName);

constexpr const char* kGrid = "ValueListEditor77";

// "1. Novo" writes every cell as it stands, unchecked.
class FenstrauCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(FenstrauCells, AreWrittenAsTheyStand) { ExpectEditedCell(form_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, FenstrauCells,
    ::testing::Values(EditedCell{"TpAmbKeepsItsBlanks", kGrid, u"TpAmb", "  1", "  1", "1 tpAmb=  1", ""},
                      EditedCell{"NRecKeepsLettersAndSigns", kGrid, u"NRec", "12345 abc:ç", "12345 abc:ç",
                                 "1 nRec=12345 abc:ç", ""},
                      EditedCell{"NRecIsNotCut", kGrid, u"NRec", "1234567890123456789", "1234567890123456789",
                                 "1 nRec=1234567890123456789", ""},
                      EditedCell{"EmptyVersaoIsWrittenEmpty", kGrid, u"Versao", "", "", "1 @versao=", ""}),
    NameOf);

// Its own cases, on the fixture of the response page's suite.
class FenstrauTest : public QueryResponseTest {};

// The request "Abrir" puts the stored value into every cell, whatever the
// cell held: emptied by hand, blanks and a letter, "0".
TEST_P(FenstrauTest, RequestOpenFillsEveryCellWithTheStoredValue) {
  ValueListGrid& grid = f_.Form().GridByName(kGrid);
  grid.SetValue(u"Versao", u"");
  grid.SetValue(u"TpAmb", u" x");
  grid.SetValue(u"NRec", u"0");
  f_.Open(f_.Golden("default-grids.xml"));
  EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(f_.CellText(kGrid, u"Versao"), "3.00");
  EXPECT_EQ(f_.CellText(kGrid, u"TpAmb"), "1");
  EXPECT_EQ(f_.CellText(kGrid, u"NRec"), "123456789012345");
}

TEST_P(FenstrauTest, TheWrappedReplyIsReadAndLeftAsItIs) {
  const fs::path reply = f_.At("resposta.xml");
  mdfe::testsupport::WriteFile(reply, ReadFile(f_.Golden("mdfeRetRecepcaoResult.xml")));
  OpenResponse(reply);
  EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(f_.CellText("ValueListEditor3", u"NProt"), "935250000012345");
  EXPECT_EQ(ReadFile(reply), ReadFile(f_.Golden("mdfeRetRecepcaoResult.xml")));
}

TEST_P(FenstrauTest, AWrapperWithoutTheResponseFails) {
  const fs::path reply = f_.At("resposta.xml");
  for (const char* content :
       {"<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\"/>",
        "<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\">"
        "<retConsReciMDFe versao=\"3.00\"><cStat>104</cStat></retConsReciMDFe></mdfeRetRecepcaoResult>",
        "<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\">"
        "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/></mdfeRetRecepcaoResult>"}) {
    SCOPED_TRACE(content);
    mdfe::testsupport::WriteFile(reply, content);
    f_.Clear();
    OpenResponse(reply);
    EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed);
    EXPECT_EQ(f_.CellText("ValueListEditor1", u"CStat"), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Fenstrau, FenstrauTest, ::testing::Values(FenstrauProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::fenstrau

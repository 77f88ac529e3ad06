// Ospelvat headless: the shared suites of the programs, the checks of its cells,
// "Abrir" reading the first infDoc and adding none.
#include "events/ospelvat/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::ospelvat {

using namespace editor::testsupport;
using sv::test::ElementOutline;

// LinesOf(kTitle).loaded is the log line the open tests expect after a successful "Abrir".
constexpr const char* kTitle = "Inclusão de DFe de MDF-e";

namespace {

// The shared suites take this description: defaultsRefusals are the schema errors expected of the
// default document, and cellsThatMakeItValid the typed values that must clear them.
ProgramDescription OspelvatProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("ospelvat", "events/ospelvat");
  // chNFe is empty by default, and the schema requires it: that default
  // alone keeps the document from validating.
  p.schema = "evInclusaoDFeMDFe_v3.00.xsd";
  p.defaultsRefusals = {"Expected is ( {http://www.portalfiscal.inf.br/mdfe}chNFe )"};
  // The key is 44 digits, the length chNFe's N(44, kDigits) keeps.
  p.cellsThatMakeItValid = {{"ValueListEditor1", u"chNFe", u"35130212345678000195550010000045671246813578"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Ospelvat, ProgramTest, ::testing::Values(OspelvatProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Ospelvat, DocumentProgramTest, ::testing::Values(OspelvatProgram()), CaseName);


namespace fs = std::filesystem;

// kNFe is the same 44-digit key, reused by the cell cases and the open tests.
constexpr const char* V77 = "ValueListEditor77";
constexpr const char* V1 = "ValueListEditor1";
constexpr const char* kNFe = "35130212345678000195550010000045671246813578";

// TemporaryHome and TestClock are declared before form_, so they are constructed before the form
// and destroyed after it.
class OspelvatCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(OspelvatCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

// Example: "Inclusão DF-e no MDF-e" loses its accent and is cut to the 13 characters of C(13,
// kText), giving "Inclusao DF-e". For chNFe the eleven groups of four plus "99" are 46 digits once
// blanks go; cutting to 44 leaves exactly kNFe. The empty chNFe case expects a line of another
// cell present and the chNFe line absent.
INSTANTIATE_TEST_SUITE_P(
    Cells, OspelvatCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo13AfterItsAccent", V77, u"DescEvento", "Inclusão DF-e no MDF-e", "Inclusao DF-e",
                   "1 descEvento=Inclusao DF-e", ""},
        EditedCell{"NProtLosesLettersAndSigns", V77, u"NProt", "Prot 935-130000/012345", "935130000012345",
                   "1 nProt=935130000012345", ""},
        EditedCell{"CMunCarregaLosesLettersAndIsCutTo7", V77, u"cMunCarrega", "IBGE 35503080", "3550308",
                   "1 cMunCarrega=3550308", ""},
        EditedCell{"XMunCarregaLosesAccents", V77, u"xMunCarrega", " São Paulo ", "Sao Paulo", "1 xMunCarrega=Sao Paulo", ""},
        EditedCell{"XMunCarregaCutTo60", V77, u"xMunCarrega", std::string(61, 'P'), std::string(60, 'P'),
                   "1 xMunCarrega=" + std::string(60, 'P'), ""},
        EditedCell{"CMunDescargaCutTo7", V1, u"cMunDescarga", "29274080", "2927408", "2 cMunDescarga=2927408", ""},
        EditedCell{"XMunDescargaLosesAccentsAndColon", V1, u"xMunDescarga", "Camaçari: BA", "Camacari BA",
                   "2 xMunDescarga=Camacari BA", ""},
        EditedCell{"ChNFeLosesBlanksAndIsCutTo44", V1, u"chNFe", "3513 0212 3456 7800 0195 5500 1000 0045 6712 4681 3578 99",
                   kNFe, std::string("2 chNFe=") + kNFe, ""},
        EditedCell{"EmptyChNFeWritesNoElement", V1, u"chNFe", "", "", "2 cMunDescarga=1234567", "2 chNFe="}),
    NameOf);

// Whatever the grids hold, "1. Novo" gives the document its one infDoc.
TEST(OspelvatNew, EmptyInfDocCellsStillGiveTheItem) {
  TemporaryHome home;
  TForm1 form;
  for (const char16_t* key : {u"cMunDescarga", u"xMunDescarga", u"chNFe"}) form.GridByName(V1).SetValue(key, u"");
  // Button10 builds the current document from the grids, here with every infDoc cell blank.
  form.Click("Button10");
  ASSERT_TRUE(form.CurrentDocument());
  // The item comes from NewItem(InfDoc) alone, so it is written as an empty element and is the
  // last line of the outline.
  const std::vector<std::string> outline = ElementOutline(form.CurrentDocument()->OwnerDocument()->SaveToBytes());
  EXPECT_EQ(outline.back(), "1 infDoc=");
}

class OspelvatOpenTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }
  // Each port answer is queued before the click that shows its dialog: Button14 clears the cells,
  // Button12 then reads lido.xml, and Button11 writes the current document to gravado.xml.
  std::string OpenAndSave(const std::string& bytes) {
    mdfe::testsupport::WriteFile(home_.Path() / "lido.xml", bytes);
    form_.Click("Button14");
    port_.AnswerOpen(home_.Path() / "lido.xml");
    form_.Click("Button12");
    port_.AnswerSave(home_.Path() / "gravado.xml");
    form_.Click("Button11");
    return mdfe::testsupport::ReadFile(home_.Path() / "gravado.xml");
  }
  // Reads only the infDoc grid, V1.
  std::string Cell(const char16_t* key) { return sv::U16ToUtf8(form_.GridByName(V1).Value(key)); }

  TemporaryHome home_;
  TestClock clock_;
  ScriptedFormPort port_;
  TForm1 form_;
};

// The Windows program added an empty infDoc to every document it opened,
// so that opening and saving wrote one more infDoc each time.
TEST_F(OspelvatOpenTest, ADocumentWithoutInfDocOpensWithItsCellsEmptyAndGetsNone) {
  const std::string bytes =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><evIncDFeMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
      "<descEvento>Inclusao DF-e</descEvento><nProt>935130000012345</nProt><cMunCarrega>3550308</cMunCarrega>"
      "<xMunCarrega>Sao Paulo</xMunCarrega></evIncDFeMDFe>";
  EXPECT_EQ(OpenAndSave(bytes), bytes);
  // The loaded line is second to last because the save adds one more log line after it.
  EXPECT_EQ(form_.LogLines()[form_.LogLines().size() - 2], LinesOf(kTitle).loaded);
  EXPECT_EQ(Cell(u"cMunDescarga"), "");
  EXPECT_EQ(Cell(u"xMunDescarga"), "");
  EXPECT_EQ(Cell(u"chNFe"), "");
  // Root values still load while the absent infDoc leaves its cells empty.
  EXPECT_EQ(sv::U16ToUtf8(form_.GridByName(V77).Value(u"cMunCarrega")), "3550308");
}

TEST_F(OspelvatOpenTest, OpenReadsTheFirstOfSeveralInfDocAndAddsNone) {
  const std::string bytes =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><evIncDFeMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
                  "<descEvento>Inclusao DF-e</descEvento><nProt>935130000012345</nProt><cMunCarrega>3550308</cMunCarrega>"
                  "<xMunCarrega>Sao Paulo</xMunCarrega><infDoc><cMunDescarga>2927408</cMunDescarga>"
                  "<xMunDescarga>Salvador</xMunDescarga><chNFe>") + kNFe + "</chNFe></infDoc><infDoc>"
                  "<cMunDescarga>2905701</cMunDescarga><xMunDescarga>Camacari</xMunDescarga>"
                  "<chNFe>29130212345678000195550010000045681246813579</chNFe></infDoc></evIncDFeMDFe>";
  // A byte-equal round trip shows the second infDoc is kept untouched and no third is added, while
  // the grid shows only the first.
  EXPECT_EQ(OpenAndSave(bytes), bytes);
  EXPECT_EQ(Cell(u"cMunDescarga"), "2927408");
  EXPECT_EQ(Cell(u"xMunDescarga"), "Salvador");
  EXPECT_EQ(Cell(u"chNFe"), kNFe);
}

}  // namespace
}  // namespace mdfe::editor::ospelvat

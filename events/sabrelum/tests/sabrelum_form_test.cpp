// Sabrelum headless: the shared suites of the programs, the checks of its cells,
// the driver made only when named.
#include "events/sabrelum/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::sabrelum {

using namespace editor::testsupport;
using sv::test::ElementOutline;

namespace {

// The shared description plus the published schema that the built documents are validated against.
ProgramDescription SabrelumProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("sabrelum", "events/sabrelum");
  p.schema = "evIncCondutorMDFe_v3.00.xsd";
  return p;
}

// Both shared suites run once, with Sabrelum's description as their only parameter.
INSTANTIATE_TEST_SUITE_P(Sabrelum, ProgramTest, ::testing::Values(SabrelumProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Sabrelum, DocumentProgramTest, ::testing::Values(SabrelumProgram()), CaseName);


// Members are built in order, so HOME is redirected and the clock fixed before the form exists;
// each case gets a new form, and edits never carry over.
class SabrelumCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(SabrelumCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";

// Outline lines read "depth name=value": depth 1 lies under the root, depth 2 under condutor. An
// empty CPF leaves xNome but writes no CPF element.
INSTANTIATE_TEST_SUITE_P(
    Cells, SabrelumCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo17", V1, u"descEvento", "Inclusao Condutor no MDF-e", "Inclusao Condutor",
                   "1 descEvento=Inclusao Condutor", ""},
        EditedCell{"DescEventoLosesItsAccent", V1, u"descEvento", "Inclusão Condutor", "Inclusao Condutor",
                   "1 descEvento=Inclusao Condutor", ""},
        EditedCell{"XNomeLosesAccentsAndSigns", V2, u"xNome", "  José da Conceição: motorista ",
                   "Jose da Conceicao motorista", "2 xNome=Jose da Conceicao motorista", ""},
        EditedCell{"XNomeCutTo60", V2, u"xNome", std::string(70, 'M'), std::string(60, 'M'),
                   "2 xNome=" + std::string(60, 'M'), ""},
        EditedCell{"CPFLosesLettersAndDashes", V2, u"CPF", "CPF 123-456-789-09", "12345678909", "2 CPF=12345678909", ""},
        EditedCell{"CPFLosesItsMask", V2, u"CPF", "123.456.789-09", "12345678909", "2 CPF=12345678909", ""},
        EditedCell{"EmptyCPFWritesNoCPF", V2, u"CPF", "", "", "2 xNome=Joao", "2 CPF="}),
    NameOf);

// A blank name and an empty CPF produce a document without condutor, holding only the root and
// descEvento.
TEST(SabrelumDriver, EmptyNameAndCPFMakeNoCondutor) {
  TemporaryHome home;
  TForm1 form;
  // A single blank counts as empty here, so the text is trimmed before deciding whether condutor
  // is made.
  form.GridByName(V2).SetValue(u"xNome", u" ");
  form.GridByName(V2).SetValue(u"CPF", u"");
  // Button10 is "1. Novo"; no save is needed because the current document is read directly.
  form.Click("Button10");
  ASSERT_TRUE(form.CurrentDocument());
  std::vector<std::string> elements = ElementOutline(form.CurrentDocument()->OwnerDocument()->SaveToBytes());
  // Attribute lines, which contain " @", are removed so that only the elements are compared.
  std::erase_if(elements, [](const std::string& line) { return line.find(" @") != std::string::npos; });
  EXPECT_EQ(elements, (std::vector<std::string>{"0 evIncCondutorMDFe", "1 descEvento=Inclusao Condutor"}));
}

}  // namespace
}  // namespace mdfe::editor::sabrelum

// Ulbrasko headless: the shared suites of the programs, "Abrir" of documents
// written elsewhere, and the writer's refusal of what XML cannot carry.
#include "documents/ulbrasko/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::ulbrasko {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription UlbraskoProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("ulbrasko", "documents/ulbrasko", AereoRoutines);
  // The defaults are valid.
  p.schema = "mdfeModalAereo_v3.00.xsd";
  return p;
}

INSTANTIATE_TEST_SUITE_P(Ulbrasko, ProgramTest, ::testing::Values(UlbraskoProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Ulbrasko, DocumentProgramTest, ::testing::Values(UlbraskoProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Ulbrasko, DocumentEditorTest, ::testing::Values(UlbraskoProgram()), CaseName);

// "Abrir" into cleared grids ("0" in every cell: what it does not fill shows
// it) of a document written elsewhere or missing a part the table names.
// Reading never changes the document: saved again, it keeps the canonical
// form (xmllint --c14n) of the file it opened.
struct OpenCase {
  const char* name;
  const char* file;      // in tests/data, or
  const char* document;  // the document itself
  std::vector<TypedCell> cells;
  bool othersKeepTheirValues = false;  // every cell not listed keeps its "0" and no grid gains a row
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

constexpr const char16_t* E = u"";  // a row made empty

class UlbraskoOpen : public ::testing::TestWithParam<OpenCase> {
protected:
  const ProgramDescription program_ = UlbraskoProgram();
  ProgramFormFixture f_{program_};
};

TEST_P(UlbraskoOpen, FillsTheGridsAndKeepsTheDocument) {
  const OpenCase& c = GetParam();
  EditorForm& form = f_.Form();
  const fs::path opened = c.file ? f_.Golden(c.file) : f_.At("documento.xml");
  if (!c.file) mdfe::testsupport::WriteFile(opened, c.document);
  f_.Clear();
  f_.Open(opened);
  ASSERT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(form.NomeArquivo(), opened);

  for (const TypedCell& cell : c.cells) {
    const ValueListGrid& grid = form.GridByName(cell.grid);
    ASSERT_TRUE(grid.HasKey(cell.key)) << cell.grid << " " << sv::U16ToUtf8(cell.key);
    EXPECT_EQ(sv::U16ToUtf8(grid.Value(cell.key)), sv::U16ToUtf8(cell.value))
        << cell.grid << " " << sv::U16ToUtf8(cell.key);
  }
  const std::unique_ptr<EditorForm> fresh = program_.make();
  for (const ValueListGrid& grid : form.Grids())
    EXPECT_EQ(grid.RowCount(), fresh->GridByName(grid.Name()).RowCount()) << grid.Name();
  if (c.othersKeepTheirValues) {
    fresh->Click("Button14");
    for (const TypedCell& cell : c.cells) fresh->GridByName(cell.grid).SetValue(cell.key, cell.value);
    EXPECT_EQ(GridsText(form), GridsText(*fresh));
  }

  f_.Save("salvo.xml");
  ASSERT_EQ(f_.LastLog(), f_.SavedLine(f_.At("salvo.xml")));
  const auto original = mdfe::testsupport::CanonicalByXmllint(opened);
  const auto saved = mdfe::testsupport::CanonicalByXmllint(f_.At("salvo.xml"));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(original));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(saved));
  EXPECT_EQ(saved.output, original.output);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, UlbraskoOpen,
    ::testing::Values(
        OpenCase{"WrittenElsewhere", "foreign.xml", nullptr,
                 {{"ValueListEditor2", u"Nac", u"PR"},
                  {"ValueListEditor2", u"Matr", u"ABC123"},
                  {"ValueListEditor2", u"NVoo", u"AD4521"},
                  {"ValueListEditor2", u"CAerEmb", u"SBGR"},
                  {"ValueListEditor2", u"CAerDes", u"SBRF"},
                  {"ValueListEditor2", u"DVoo", u"2024-03-05"}},
                 true},
        OpenCase{"WithoutDVoo", nullptr,
                 "<aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><nac>PR</nac><matr>ABC123</matr>"
                 "<nVoo>AD4521</nVoo><cAerEmb>SBGR</cAerEmb><cAerDes>SBRF</cAerDes></aereo>",
                 {{"ValueListEditor2", u"NVoo", u"AD4521"}, {"ValueListEditor2", u"DVoo", E}}}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

// A value holding a character XML 1.0 cannot carry: "1. Novo" builds (the
// value goes in as typed), "2. Salvar" refuses it with its failure line and
// writes nothing, and the file saved before stays as it was.
TEST(UlbraskoWriter, AValueXmlCannotCarryFailsTheSave) {
  {
    // The rule belongs to the engine's writer; an engine without it writes the character.
    const auto probe = mdfeModalAereo_v300::NewAereoDocument();
    probe->Set_Nac(u"\u0001");
    bool refused = false;
    try {
      probe->OwnerDocument()->SaveToBytes();
    } catch (const std::exception&) {
      refused = true;
    }
    if (!refused) GTEST_SKIP() << "this engine's writer does not refuse characters outside XML 1.0 yet";
  }
  const ProgramDescription program = UlbraskoProgram();
  ProgramFormFixture f(program);
  const fs::path file = f.At("voo.xml");
  f.New();
  f.Port().AnswerSave(file);
  f.Form().Click("Button11");
  const std::string good = mdfe::testsupport::ReadFile(file);
  ASSERT_FALSE(good.empty());

  for (const char16_t* value : {u"PR\u0001", u"A\uFFFE", u"\xD800"}) {
    f.Form().GridByName("ValueListEditor2").SetValue(u"Matr", value);
    f.New();
    EXPECT_EQ(f.LastLog(), f.Lines().built);
    f.Port().AnswerSave(file);
    f.Form().Click("Button11");
    EXPECT_EQ(f.LastLog(), f.SaveFailedLine());
    EXPECT_EQ(mdfe::testsupport::ReadFile(file), good);
  }
}

}  // namespace
}  // namespace mdfe::editor::ulbrasko

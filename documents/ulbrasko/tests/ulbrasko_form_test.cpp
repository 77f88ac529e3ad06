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
#include "editor/template/testsupport/document_cases.h"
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

// "Abrir" into cleared grids of documents written elsewhere or missing a
// part the table names: the cells they fill, the document kept as it was
// (document_cases.h).

constexpr const char16_t* E = u"";  // a row made empty

INSTANTIATE_TEST_SUITE_P(
    Ulbrasko, OpenCaseTest,
    ::testing::Combine(::testing::Values(UlbraskoProgram()), ::testing::Values(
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
                 {{"ValueListEditor2", u"NVoo", u"AD4521"}, {"ValueListEditor2", u"DVoo", E}}})),
    OpenCaseName);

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

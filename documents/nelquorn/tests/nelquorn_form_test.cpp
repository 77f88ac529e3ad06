// Nelquorn headless: the shared suites of the programs, what "1. Novo" makes
// of the train's date and time, and "Abrir" of documents written elsewhere.
#include "documents/nelquorn/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::nelquorn {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription NelquornProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("nelquorn", "documents/nelquorn", FerrovRoutines);
  // The train's date and time gets its offset: the wagon's type alone stands in the way.
  p.schema = "mdfeModalFerroviario_v3.00.xsd";
  p.defaultsRefusals = {"tpVag': [facet 'length'] The value has a length of '1'"};
  p.cellsThatMakeItValid = {{"ValueListEditor1", u"TpVag", u"FSD"}};  // three characters
  return p;
}

INSTANTIATE_TEST_SUITE_P(Nelquorn, ProgramTest, ::testing::Values(NelquornProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Nelquorn, DocumentProgramTest, ::testing::Values(NelquornProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Nelquorn, DocumentEditorTest, ::testing::Values(NelquornProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written` and not
// `absent`. The train's date and time follows the date-time rule: an offset
// the schema takes stays, none gives Brasília's, "Z" is written "+00:00", a
// pt-BR date and time is converted.
struct RuleCase {
  const char* name;
  std::vector<TypedCell> typed;
  const char* written;
  const char* absent = nullptr;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class NelquornRules : public ::testing::TestWithParam<RuleCase> {
protected:
  const ProgramDescription program_ = NelquornProgram();
  ProgramFormFixture f_{program_};
};

TEST_P(NelquornRules, WhatNewWritesOfTheCellsTyped) {
  const RuleCase& c = GetParam();
  f_.New();
  ASSERT_EQ(f_.LastLog(), f_.Lines().built);
  for (const TypedCell& cell : c.typed) f_.Form().GridByName(cell.grid).SetValue(cell.key, cell.value);
  f_.New();
  ASSERT_EQ(f_.LastLog(), f_.Lines().built);
  const std::string written = f_.Save("novo.xml");
  EXPECT_NE(written.find(c.written), std::string::npos) << written;
  if (c.absent != nullptr) {
    EXPECT_EQ(written.find(c.absent), std::string::npos) << written;
  }
}

constexpr const char* V3 = "ValueListEditor3";

INSTANTIATE_TEST_SUITE_P(
    Cells, NelquornRules,
    ::testing::Values(
        RuleCase{"DhTremGetsBrasilia", {{V3, u"DhTrem", u"2013-02-26T18:00:00"}},
                 "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
        RuleCase{"DhTremKeepsItsOffset", {{V3, u"DhTrem", u"2013-02-26T18:00:00-02:00"}},
                 "<dhTrem>2013-02-26T18:00:00-02:00</dhTrem>"},
        RuleCase{"DhTremInUtc", {{V3, u"DhTrem", u"2013-02-26T21:00:00Z"}},
                 "<dhTrem>2013-02-26T21:00:00+00:00</dhTrem>"},
        RuleCase{"DhTremPtBr", {{V3, u"DhTrem", u"26/02/2013 18:00:00"}},
                 "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
        RuleCase{"EmptyDhTremWritesNone", {{V3, u"DhTrem", u""}}, "<trem><xPref>1</xPref><xOri>BA</xOri>", "dhTrem"}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// Anything else fails "1. Novo" and keeps the previous document.
TEST(NelquornDhTrem, WhatIsNoDateAndTimeFailsNew) {
  TemporaryHome home;
  TestClock clock;
  ExpectEachValueFailsNew<TForm1>(V3, u"DhTrem", {"2013-02-26T18:00:00+05:30", "2013-02-26", "amanhã"});
}

// "Abrir" into cleared grids ("0" in every cell: what it does not fill shows
// it) of a document written elsewhere or missing a part the table names.
// Reading never changes the document: saved again, it keeps the canonical
// form (xmllint --c14n) of the file it opened.
struct OpenCase {
  const char* name;
  const char* file;      // in tests/data, or
  const char* document;  // the document itself
  std::vector<TypedCell> cells;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

constexpr const char16_t* E = u"";  // a row made empty

class NelquornOpen : public ::testing::TestWithParam<OpenCase> {
protected:
  const ProgramDescription program_ = NelquornProgram();
  ProgramFormFixture f_{program_};
};

TEST_P(NelquornOpen, FillsTheGridsAndKeepsTheDocument) {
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

  f_.Save("salvo.xml");
  ASSERT_EQ(f_.LastLog(), f_.SavedLine(f_.At("salvo.xml")));
  const auto original = mdfe::testsupport::CanonicalByXmllint(opened);
  const auto saved = mdfe::testsupport::CanonicalByXmllint(f_.At("salvo.xml"));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(original));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(saved));
  EXPECT_EQ(saved.output, original.output);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, NelquornOpen,
    ::testing::Values(
        OpenCase{"WithThreeWagonsShowsTheFirst", "foreign.xml", nullptr,
                 {{V3, u"XPref", u"T42"},
                  {V3, u"DhTrem", u"2024-03-05T06:30:00-03:00"},
                  {V3, u"XOri", u"Paranaguá"},
                  {"ValueListEditor1", u"PesoBC", u"61.500"},
                  {"ValueListEditor1", u"NVag", u"10001"},
                  {"ValueListEditor1", u"TU", u"80.000"}}},
        OpenCase{"WithoutWagons", nullptr,
                 "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><trem><xPref>T1</xPref></trem></ferrov>",
                 {{V3, u"XPref", u"T1"},
                  {V3, u"QVag", E},
                  {"ValueListEditor1", u"PesoBC", E},
                  {"ValueListEditor1", u"PesoR", E},
                  {"ValueListEditor1", u"TpVag", E},
                  {"ValueListEditor1", u"Serie", E},
                  {"ValueListEditor1", u"NVag", E},
                  {"ValueListEditor1", u"NSeq", E},
                  {"ValueListEditor1", u"TU", E}}}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::nelquorn

// Jastrovu headless: the shared suites of the programs, what "1. Novo" makes
// of an empty cargo unit, and "Abrir" of documents written elsewhere.
#include "documents/jastrovu/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::jastrovu {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription JastrovuProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("jastrovu", "documents/jastrovu", AquavRoutines);
  p.schema = "mdfeModalAquaviario_v3.00.xsd";
  // What xmllint says of the defaults, error by error: the element and its fault.
  p.defaultsRefusals = {
      "irin': [facet 'maxLength'] The value has a length of '14'",
      "prtTrans': [facet 'minLength'] The value has a length of '0'",
      "prtTrans': [facet 'pattern'] The value ''",
      "tpNav': [facet 'enumeration'] The value ''",
      "xTermDescarreg': [facet 'minLength'] The value has a length of '0'",
      "xTermDescarreg': [facet 'pattern'] The value ''",
      "xBalsa': [facet 'minLength'] The value has a length of '0'",
      "xBalsa': [facet 'pattern'] The value ''",
      "tpUnidCargaVazia': [facet 'enumeration'] The value ''",
      "tpUnidCargaVazia': [facet 'pattern'] The value ''",
  };
  p.cellsThatMakeItValid = {
      {"ValueListEditor2", u"Irin", u"PP12345678"},  // at most 10 characters: a company number is 14
      {"ValueListEditor2", u"prtTrans", u"BRSUA"},
      {"ValueListEditor2", u"TpNav", u"0"},
      {"ValueListEditor1", u"XTermDescarreg", u"Terminal Norte"},
      {"ValueListEditor4", u"XBalsa", u"Balsa Um"},
      {"ValueListEditor5", u"TpUnidCargaVazia", u"1"},  // the empty transport unit's cells are empty: no item
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Jastrovu, ProgramTest, ::testing::Values(JastrovuProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Jastrovu, DocumentProgramTest, ::testing::Values(JastrovuProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Jastrovu, DocumentEditorTest, ::testing::Values(JastrovuProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written` and not
// `absent`. An optional item none of whose cells holds a value is not written.
struct RuleCase {
  const char* name;
  std::vector<TypedCell> typed;
  const char* written;
  const char* absent = nullptr;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class JastrovuRules : public ::testing::TestWithParam<RuleCase> {
protected:
  const ProgramDescription program_ = JastrovuProgram();
  ProgramFormFixture f_{program_};
};

TEST_P(JastrovuRules, WhatNewWritesOfTheCellsTyped) {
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

INSTANTIATE_TEST_SUITE_P(
    Cells, JastrovuRules,
    ::testing::Values(RuleCase{"AnEmptyCargoUnitIsNotWritten", {{"ValueListEditor5", u"IdUnidCargaVazia", u""}},
                               "</infEmbComb></aquav>", "infUnidCargaVazia"}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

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

class JastrovuOpen : public ::testing::TestWithParam<OpenCase> {
protected:
  const ProgramDescription program_ = JastrovuProgram();
  ProgramFormFixture f_{program_};
};

TEST_P(JastrovuOpen, FillsTheGridsAndKeepsTheDocument) {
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
    Documents, JastrovuOpen,
    ::testing::Values(
        OpenCase{"WrittenElsewhereShowsTheFirstItems", "foreign.xml", nullptr,
                 {{"ValueListEditor2", u"Irin", u"PP12345678"},
                  {"ValueListEditor2", u"PrtTrans", u"BRSUA"},
                  {"ValueListEditor2", u"TpNav", u"1"},
                  {"ValueListEditor3", u"CTermCarreg", u"BRSSZ022"},
                  {"ValueListEditor1", u"XTermDescarreg", u"Terminal Norte"},
                  {"ValueListEditor4", u"XBalsa", u"Balsa Um"},
                  {"ValueListEditor5", u"IdUnidCargaVazia", u"CONT001"},
                  {"ValueListEditor5", u"TpUnidCargaVazia", u"1"},
                  {"ValueListEditor6", u"IdUnidTranspVazia", u"REB001"},
                  {"ValueListEditor6", u"TpUnidTranspVazia", u"1"}}},
        OpenCase{"WithEmptyLists", nullptr,
                 "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><irin>PP1</irin><tpEmb>01</tpEmb>"
                 "<cEmbar>1</cEmbar><xEmbar>N</xEmbar><nViag>2</nViag><cPrtEmb>A</cPrtEmb><cPrtDest>B</cPrtDest>"
                 "<tpNav>0</tpNav></aquav>",
                 {{"ValueListEditor2", u"Irin", u"PP1"},
                  {"ValueListEditor2", u"PrtTrans", E},
                  {"ValueListEditor3", u"CTermCarreg", E},
                  {"ValueListEditor3", u"XTermCarreg", E},
                  {"ValueListEditor1", u"CTermDescarreg", E},
                  {"ValueListEditor1", u"XTermDescarreg", E},
                  {"ValueListEditor4", u"CEmbComb", E},
                  {"ValueListEditor4", u"XBalsa", E},
                  {"ValueListEditor5", u"IdUnidCargaVazia", E},
                  {"ValueListEditor5", u"TpUnidCargaVazia", E},
                  {"ValueListEditor6", u"IdUnidTranspVazia", E},
                  {"ValueListEditor6", u"TpUnidTranspVazia", E}}}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::jastrovu

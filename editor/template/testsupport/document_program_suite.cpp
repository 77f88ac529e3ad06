// The suite every program with a current document passes, instantiated in
// each one's tests with its ProgramDescription: the property check of its
// tables, and "1. Novo", "2. Salvar", "Abrir" and "Limpar Campos" on its
// default grids, on grids with a value of its own in every cell and on files
// that do not open, against the program's golden files and its schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/template/testsupport/every_cell.h"
#include "editor/template/testsupport/golden_file.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/schema_classes.h"
#include "editor/template/testsupport/schema_errors.h"
#include "testsupport/files.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::testsupport {
namespace {

namespace fs = std::filesystem;
using mdfe::testsupport::ReadFile;
using sv::test::ElementOutline;

// The root element's name of a document.
std::string RootName(const std::string& bytes) {
  const std::vector<std::string> outline = ElementOutline(bytes);
  const std::string& first = outline.at(0);  // "0 name" or "0 name=text"
  const std::size_t end = first.find('=');
  return first.substr(2, end == std::string::npos ? std::string::npos : end - 2);
}

}  // namespace

TEST_P(DocumentProgramTest, TablesPassThePropertyCheck) {
  const std::vector<std::string> problems = Program().tableProblems
                                                ? Program().tableProblems(f_.Form())
                                                : FieldTableProblems(f_.Form(), f_.Tables());
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// Each checked cell states the class of what the schema lets its element
// hold, which picks its rule: a table that calls a CNPJ text keeps the
// points of its mask, one that calls an amount digits loses its decimals.
TEST_P(DocumentProgramTest, CheckedCellsStateTheirSchemaClass) {
  ASSERT_FALSE(Program().schema.empty()) << "the description names no schema";
  for (const FieldTableView* table : f_.Tables())
    EXPECT_EQ(SchemaClassProblems(*table, Program().schema), std::vector<std::string>{});
}

TEST_P(DocumentProgramTest, DefaultGridsBuildTheGoldenDocument) {
  EditorForm& form = f_.Form();
  const int shown = form.CurrentPage();
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  EXPECT_TRUE(form.HasCurrentDocument());
  EXPECT_EQ(form.CurrentPage(), shown);
  const std::string bytes = f_.Save("padrao.xml");
  EXPECT_TRUE(MatchesGolden(bytes, f_.Golden("default-grids.xml"), Program().name));
  EXPECT_EQ(f_.LastLog(), f_.SavedLine(f_.At("padrao.xml")));
  EXPECT_EQ(form.CurrentPage(), 0);
  EXPECT_EQ(form.MemoText(), bytes);
  EXPECT_EQ(form.BrowserPath(), f_.At("padrao.xml"));
  EXPECT_TRUE(form.NomeArquivo().empty());  // only "Abrir" sets it
}

TEST_P(DocumentProgramTest, TheDefaultDocumentAgainstItsSchema) {
  const ProgramDescription& p = Program();
  ASSERT_FALSE(p.schema.empty()) << "the description names no schema";
  f_.New();
  const std::vector<std::string> errors = SchemaErrors(f_.Save("padrao.xml"), p.schema);
  if (!p.neverValidBecause.empty()) {
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(p.neverValidBecause) != std::string::npos; }))
        << ::testing::PrintToString(errors);
    return;
  }
  ASSERT_EQ(errors.size(), p.defaultsRefusals.size()) << ::testing::PrintToString(errors);
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_NE(errors[i].find(p.defaultsRefusals[i]), std::string::npos) << errors[i];
  if (p.cellsThatMakeItValid.empty()) return;
  // Those cells changed, and nothing else: the document is valid.
  for (const TypedCell& cell : p.cellsThatMakeItValid) f_.Form().GridByName(cell.grid).SetValue(cell.key, cell.value);
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  EXPECT_EQ(SchemaErrors(f_.Save("valido.xml"), p.schema), std::vector<std::string>{});
}

TEST_P(DocumentProgramTest, SaveWithoutADocumentAndACancelledSave) {
  EditorForm& form = f_.Form();
  EXPECT_EQ(f_.Save("nada.xml"), "");
  EXPECT_EQ(f_.LastLog(), f_.SaveFailedLine());
  EXPECT_FALSE(fs::exists(f_.At("nada.xml")));
  f_.New();
  const std::size_t logged = f_.LogCount();
  form.ShowPage(1);
  f_.Port().AnswerSave(std::nullopt);
  form.Click("Button11");
  EXPECT_EQ(f_.LogCount(), logged);
  EXPECT_EQ(form.CurrentPage(), 1);
  EXPECT_TRUE(form.BrowserPath().empty());
}

TEST_P(DocumentProgramTest, SaveToAPathThatCannotBeWrittenLogsItsFailure) {
  f_.New();
  EXPECT_EQ(f_.Save("falta/salvo.xml"), "");
  EXPECT_EQ(f_.LastLog(), f_.SaveFailedLine());
  EXPECT_TRUE(f_.Form().BrowserPath().empty());
}

// Every cell holds a value of its own: a swapped, missing or mis-checked row
// changes the document; "Abrir" of it into cleared grids ("0" in every cell:
// what it does not fill shows it) fills every cell that "1. Novo" wrote
// from; reading added nothing, so the document saves to the same bytes.
TEST_P(DocumentProgramTest, EveryCellOfItsOwnBuildsAndOpensBack) {
  const ProgramDescription& p = Program();
  EditorForm& form = f_.Form();
  FillEveryCell(form, p.everyCell, f_.Tables(), p.documentPage > 0 ? f_.DocumentGrids() : std::vector<std::string>{});
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  const std::string bytes = f_.Save("cada-celula.xml");
  EXPECT_TRUE(MatchesGolden(bytes, f_.Golden("every-cell.xml"), p.name));

  f_.Clear();
  EXPECT_EQ(form.CurrentPage(), form.Definition().clearShowsPage);
  f_.Open(f_.At("cada-celula.xml"));
  ASSERT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(form.NomeArquivo(), f_.At("cada-celula.xml"));
  EXPECT_TRUE(MatchesGolden(GridsText(form), f_.Golden("every-cell-grids.txt"), p.name));
  EXPECT_EQ(f_.Save("de-novo.xml"), bytes);
}

// "Abrir" never changes the document it reads, and the grids it fills build
// the same document again; no grid gains a row but the keys the table adds
// as it reads (AddsItsKey).
TEST_P(DocumentProgramTest, OpenOfTheSavedFileRefillsTheGridsAndChangesNothing) {
  EditorForm& form = f_.Form();
  f_.New();
  const std::string saved = f_.Save("aberto.xml");
  f_.Clear();
  f_.Open(f_.At("aberto.xml"));
  EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(form.NomeArquivo(), f_.At("aberto.xml"));
  EXPECT_EQ(form.BrowserPath(), f_.At("aberto.xml"));
  EXPECT_EQ(form.CurrentPage(), 0);
  EXPECT_EQ(f_.Save("reaberto.xml"), saved);
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  EXPECT_EQ(f_.Save("refeito.xml"), saved);
  const std::unique_ptr<EditorForm> fresh = Program().make();
  for (const FieldTableView* table : f_.Tables())
    for (std::size_t i = 0; i < table->RowCount(); ++i)
      if (const FieldRowInfo& row = table->Info(i); row.addsItsKey && !fresh->GridByName(row.grid).HasKey(row.key))
        fresh->GridByName(row.grid).SetValue(row.key, u"");
  for (const ValueListGrid& grid : form.Grids())
    EXPECT_EQ(grid.RowCount(), fresh->GridByName(grid.Name()).RowCount()) << grid.Name();
}

// Opened from the golden files, each document is the current one as it was read.
TEST_P(DocumentProgramTest, OpenOfItsGoldenDocumentsSavesThemAgain) {
  for (const char* name : {"default-grids.xml", "every-cell.xml"}) {
    SCOPED_TRACE(name);
    f_.Open(f_.Golden(name));
    EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
    EXPECT_EQ(f_.Form().BrowserPath(), f_.Golden(name));
    EXPECT_EQ(f_.Save("salvo.xml"), ReadFile(f_.Golden(name)));
  }
}

TEST_P(DocumentProgramTest, OpenOfADocumentWrittenElsewhere) {
  const fs::path foreign = f_.Golden("foreign.xml");
  f_.Clear();
  f_.Open(foreign);
  ASSERT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_TRUE(MatchesGolden(GridsText(f_.Form()), f_.Golden("foreign-grids.txt"), Program().name));
  // Saved again, it holds what it held: nothing added, nothing changed.
  EXPECT_EQ(ElementOutline(f_.Save("estrangeiro.xml")), ElementOutline(ReadFile(foreign)));
}

TEST_P(DocumentProgramTest, FilesThatDoNotOpenKeepThePreviousDocument) {
  EditorForm& form = f_.Form();
  f_.New();
  const std::string current = f_.Save("atual.xml");
  f_.Open(f_.At("atual.xml"));
  ASSERT_EQ(f_.LastLog(), f_.Lines().loaded);
  const std::string grids = GridsText(form);
  const std::string root = RootName(current);
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
  struct Case {
    const char* name;
    std::string bytes;
    bool exists = true;  // false: the file is missing
  };
  const Case cases[] = {
      {"missing", "", false},
      {"empty", ""},
      {"malformed", "<" + root + " " + ns + "><a>x</" + root + ">"},
      {"another root", "<documentoDesconhecido " + ns + " versao=\"3.00\"/>"},
      {"another unit's root", root == "rodo" ? "<aereo " + ns + "><nac>1</nac></aereo>"
                                             : "<rodo " + ns + "><codAgPorto>1</codAgPorto></rodo>"},
      {"no namespace", "<" + root + "/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = f_.At("falha-" + std::to_string(&c - cases) + ".xml");
    if (c.exists) mdfe::testsupport::WriteFile(file, c.bytes);
    const std::size_t before = f_.LogCount();
    const fs::path shown = form.BrowserPath();
    form.ShowPage(1);
    f_.Open(file);
    ASSERT_EQ(f_.LogCount(), before + 1);
    EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed);
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(form.NomeArquivo(), f_.At("atual.xml"));
    EXPECT_EQ(form.BrowserPath(), shown);
    EXPECT_EQ(GridsText(form), grids);
    EXPECT_EQ(f_.Save("depois.xml"), current);
  }
}

TEST_P(DocumentProgramTest, ACancelledOpenChangesNothing) {
  EditorForm& form = f_.Form();
  form.ShowPage(1);
  const std::string before = GridsText(form);
  f_.Port().AnswerOpen(std::nullopt);
  form.Click("Button12");
  EXPECT_EQ(f_.LogCount(), 0u);
  EXPECT_EQ(form.CurrentPage(), 1);
  EXPECT_FALSE(form.HasCurrentDocument());
  EXPECT_EQ(GridsText(form), before);
}

TEST_P(DocumentProgramTest, ClearSetsEveryCellToZeroAndShowsItsPage) {
  EditorForm& form = f_.Form();
  form.ShowPage(0);
  f_.Clear();
  EXPECT_EQ(form.CurrentPage(), form.Definition().clearShowsPage);
  std::vector<std::string> grids;
  for (const ValueListGrid& grid : form.Grids()) grids.push_back(grid.Name());
  EXPECT_TRUE(AllCellsZero(form, grids)) << GridsText(form);
  EXPECT_EQ(f_.LogCount(), 0u);
}

}  // namespace mdfe::editor::testsupport

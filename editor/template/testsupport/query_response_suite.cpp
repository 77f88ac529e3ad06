// The suite of a query program's response page, instantiated in each query
// program's tests with its ProgramDescription (its `responses`): a response
// file fills the response page and never becomes the document "2. Salvar"
// writes; what does not load leaves the page as it was; a response is no
// request; the page's own "Limpar Campos" clears both pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/template/testsupport/golden_file.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

// Every response, its optional lists full or empty, fills the whole response
// page (empty cells for what it lacks) and logs the success line; the
// request grids stay as they were.
TEST_P(QueryResponseTest, ResponseOpenFillsTheResponsePage) {
  EditorForm& form = f_.Form();
  f_.New();
  const std::string request = f_.Save("pedido.xml");
  for (const ResponseSample& sample : Program().responses) {
    SCOPED_TRACE(sample.file.string());
    f_.Clear();
    OpenResponse(sample.file);
    EXPECT_EQ(f_.LastLog(), f_.Lines().loaded);
    EXPECT_TRUE(MatchesGolden(GridsText(form, ResponseGrids()), f_.Golden(sample.golden), Program().name));
    EXPECT_TRUE(AllCellsZero(form, f_.DocumentGrids()));
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(form.BrowserPath(), sample.file);
    EXPECT_EQ(form.NomeArquivo(), fs::path());
    EXPECT_EQ(f_.Save("atual.xml"), request);
  }
}

TEST_P(QueryResponseTest, ResponseOpenOfAFailingFileLeavesThePageAsItWas) {
  EditorForm& form = f_.Form();
  f_.New();
  const std::string request = f_.Save("pedido.xml");
  const fs::path malformed = f_.At("quebrado.xml");
  const fs::path empty = f_.At("vazio.xml");
  mdfe::testsupport::WriteFile(malformed, "<?xml version=\"1.0\"?>\n<ret xmlns=\"http://www.portalfiscal.inf.br/mdfe\">");
  mdfe::testsupport::WriteFile(empty, "");
  f_.Clear();
  const fs::path shown = form.BrowserPath();
  for (const fs::path& file : {f_.At("pedido.xml"), malformed, empty, f_.At("ausente.xml")}) {
    SCOPED_TRACE(file.string());
    OpenResponse(file);
    EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed);
    EXPECT_TRUE(AllCellsZero(form, ResponseGrids())) << GridsText(form, ResponseGrids());
    EXPECT_EQ(form.BrowserPath(), shown);
  }
  EXPECT_EQ(f_.Save("atual.xml"), request);
}

TEST_P(QueryResponseTest, RequestOpenOfAResponseKeepsTheCurrentRequest) {
  EditorForm& form = f_.Form();
  f_.New();
  const std::string before = f_.Save("atual.xml");
  f_.Clear();
  for (const ResponseSample& other : Program().responses) {
    f_.Open(other.file);
    EXPECT_EQ(f_.LastLog(), f_.Lines().loadFailed) << other.file;
  }
  EXPECT_TRUE(AllCellsZero(form, f_.DocumentGrids())) << GridsText(form, f_.DocumentGrids());
  EXPECT_EQ(form.NomeArquivo(), fs::path());
  EXPECT_EQ(f_.Save("atual.xml"), before);
}

TEST_P(QueryResponseTest, ACancelledResponseOpenDoesNothing) {
  EditorForm& form = f_.Form();
  const int responsePage = Program().documentPage + 1;
  form.ShowPage(responsePage);
  f_.Port().AnswerOpen(std::nullopt);
  form.Click("Button3");
  EXPECT_EQ(f_.LogCount(), 0u);
  EXPECT_EQ(form.CurrentPage(), responsePage);
}

TEST_P(QueryResponseTest, TheResponsePagesClearSetsEveryCellToZeroAndShowsTheRequestPage) {
  EditorForm& form = f_.Form();
  form.ShowPage(Program().documentPage + 1);
  form.Click("Button5");
  EXPECT_EQ(form.CurrentPage(), Program().documentPage);
  EXPECT_TRUE(AllCellsZero(form, f_.DocumentGrids()));
  EXPECT_TRUE(AllCellsZero(form, ResponseGrids()));
  EXPECT_EQ(f_.LogCount(), 0u);
}

}  // namespace mdfe::editor::testsupport

// The suite every query program passes, instantiated in each program's tests
// with its QueryProgram: the template's actions over its two tables, its
// request against the published schema, its response samples.
#include <algorithm>
#include <sstream>

#include "messages/query_testing/query_program.h"
#include "testsupport/files.h"

namespace mdfe::editor::query_testing {
namespace {

// The golden file's bytes; a test whose golden is missing fails on the comparison.
std::string GoldenBytes(const QueryProgram& program, const std::string& name) {
  return Bytes(Golden(program, name));
}

// Golden names come from requestName: "ConsMDFeNaoEnc" gives default-grids-ConsMDFeNaoEnc.xml and
// every-cell-ConsMDFeNaoEnc.xml.
std::string DefaultGrids(const QueryProgram& p) { return "default-grids-" + p.requestName + ".xml"; }
std::string EveryCell(const QueryProgram& p) { return "every-cell-" + p.requestName + ".xml"; }


// Only lines naming a validity error are kept, so other lines of the validator's output are never
// counted as refusals.
std::vector<std::string> ValidityErrors(const std::string& complaints) {
  std::vector<std::string> lines;
  std::istringstream in(complaints);
  for (std::string line; std::getline(in, line);)
    if (line.find("validity error") != std::string::npos) lines.push_back(line);
  return lines;
}

// True when every row of every grid holds "0", the value both clear buttons leave; an empty grid
// or an empty list also counts as true.
bool AllZero(const EditorForm& form, const std::vector<std::string>& grids) {
  return std::all_of(grids.begin(), grids.end(), [&](const std::string& name) {
    const auto& rows = form.GridByName(name).Rows();
    return std::all_of(rows.begin(), rows.end(), [](const GridRow& row) { return row.value == u"0"; });
  });
}

// An empty list means every cell of both tables matches a row of the form's grids.
TEST_P(QueryProgramTest, TablesAndGridsAgree) { EXPECT_EQ(GetParam().tableProblems(f_.Form()), std::vector<std::string>{}); }

// Builds the request from the defaults and compares its bytes with the golden, then validates it.
// A program with a defaultsRefusal must fail with exactly that one validity error.
TEST_P(QueryProgramTest, NewOnTheDefaultGridsBuildsTheExpectedRequest) {
  const QueryProgram& p = GetParam();
  f_.New();
  EXPECT_EQ(f_.LastLog(), BuiltLine(f_.Form()));
  const std::string request = f_.Save("pedido.xml");
  EXPECT_EQ(request, GoldenBytes(p, DefaultGrids(p)));
  const std::string complaints = SchemaComplaints(request, p.requestSchema);
  if (p.defaultsRefusal.empty()) {
    EXPECT_EQ(complaints, "");
    return;
  }
  // That refusal alone; and where some cells can mend it, with them the request is valid.
  const std::vector<std::string> refusals = ValidityErrors(complaints);
  // ASSERT stops the test before refusals[0] is read from an empty list.
  ASSERT_EQ(refusals.size(), 1u) << complaints;
  EXPECT_NE(refusals[0].find(p.defaultsRefusal), std::string::npos) << complaints;
  if (p.cellsThatMakeItValid.empty()) return;
  // Sets those cells in the first request grid, then builds again so that the new values reach the
  // request.
  for (const auto& [key, value] : p.cellsThatMakeItValid) f_.SetCell(f_.RequestGrids().front(), key, value);
  f_.New();
  EXPECT_EQ(SchemaComplaints(f_.CurrentRequest(), p.requestSchema), "");
}

// The proposed name starts from the fixed clock: 1412 for day and month, the weekday name, then
// 153045 for the time.
TEST_P(QueryProgramTest, SaveOffersTheDatedNameAndShowsTheFile) {
  const QueryProgram& p = GetParam();
  f_.New();
  const std::string request = f_.Save("salvo.xml");
  ASSERT_EQ(f_.Port().SaveRequests().size(), 1u);
  const FileDialogRequest& dialog = f_.Port().SaveRequests()[0];
  EXPECT_EQ(dialog.proposedName.rfind("1412segunda-feira153045-", 0), 0u) << dialog.proposedName;
  // Without the XML dialog, both the filter and the start folder are empty.
  if (p.xmlSaveDialog) {
    EXPECT_EQ(dialog.options.filter, "Arquivos XML (*.xml)|*.xml");
    EXPECT_EQ(dialog.options.defaultExtension, ".xml");
    EXPECT_EQ(dialog.options.startFolder, f_.Home().string());
  } else {
    EXPECT_EQ(dialog.options.filter, "");
    EXPECT_EQ(dialog.options.startFolder, "");
  }
  EXPECT_EQ(f_.LastLog(), std::string(kNow) + " - Arquivo de Manifesto Eletrônico de Documento Fiscal (" +
                              (f_.Home() / "salvo.xml").string() + ") salvo com sucesso!");
  // After saving, the window shows page 0 with the saved file in its browser and the same bytes in
  // its memo.
  EXPECT_EQ(f_.Form().CurrentPage(), 0);
  EXPECT_EQ(f_.Form().BrowserPath(), f_.Home() / "salvo.xml");
  EXPECT_EQ(f_.Form().MemoText(), request);
}

// With no New beforehand there is no document, so no file appears and the error line is logged
// instead.
TEST_P(QueryProgramTest, SaveBeforeAnyRequestWritesNothing) {
  EXPECT_EQ(f_.Save("nada.xml"), "");
  EXPECT_FALSE(fs::exists(f_.Home() / "nada.xml"));
  EXPECT_EQ(f_.LastLog(), std::string(kNow) + " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");
}

// Every cell holds a value of its own, longer than every limit and mixing
// accents, signs, letters and digits: a swapped, missing or mis-checked row
// changes the request. Opening it again into cleared grids gives back every
// cell as "1. Novo" left it.
TEST_P(QueryProgramTest, EveryCellOfItsOwnGoesIntoTheRequestAndBack) {
  // The grid text is captured after New, because New's checks may change the cells; reopening must
  // give back exactly that checked text.
  const QueryProgram& p = GetParam();
  FillEveryCell(f_.Form(), f_.RequestGrids());
  f_.New();
  ASSERT_EQ(f_.LastLog(), BuiltLine(f_.Form()));
  const std::string checked = GridsText(f_.Form(), f_.RequestGrids());
  const std::string request = f_.Save("cada-celula.xml");
  EXPECT_EQ(request, GoldenBytes(p, EveryCell(p)));
  // Clearing first means the grids can match only through what the load puts back.
  f_.Clear();
  f_.OpenRequest(f_.Home() / "cada-celula.xml");
  EXPECT_EQ(f_.LastLog(), LoadedLine(f_.Form()));
  EXPECT_EQ(GridsText(f_.Form(), f_.RequestGrids()), checked);
  EXPECT_EQ(f_.Form().NomeArquivo(), f_.Home() / "cada-celula.xml");
}

// Each golden must come back byte for byte after Open followed by Save.
TEST_P(QueryProgramTest, OpenNeverChangesTheRequestItReads) {
  const QueryProgram& p = GetParam();
  for (const std::string& name : {DefaultGrids(p), EveryCell(p)}) {
    SCOPED_TRACE(name);
    f_.OpenRequest(Golden(p, name));
    EXPECT_EQ(f_.LastLog(), LoadedLine(f_.Form()));
    EXPECT_EQ(f_.Form().BrowserPath(), Golden(p, name));
    EXPECT_EQ(f_.CurrentRequest(), GoldenBytes(p, name));
  }
}

// Opening each response sample as a request fails. The grids keep Clear's zeros, no file name is
// set, and the request built before is still the one that gets saved.
TEST_P(QueryProgramTest, RequestOpenOfAnotherDocumentKeepsTheCurrentOne) {
  const QueryProgram& p = GetParam();
  f_.New();
  const std::string before = f_.CurrentRequest();
  f_.Clear();
  for (const ResponseSample& other : p.responses) {
    f_.OpenRequest(other.file);
    EXPECT_EQ(f_.LastLog(), LoadFailedLine(f_.Form())) << other.file;
  }
  EXPECT_TRUE(AllZero(f_.Form(), f_.RequestGrids())) << GridsText(f_.Form(), f_.RequestGrids());
  EXPECT_EQ(f_.Form().NomeArquivo(), fs::path());
  EXPECT_EQ(f_.CurrentRequest(), before);
}

// Every response, its optional lists full or empty, fills the whole response
// page (empty cells for what it lacks) and logs the success line; it never
// becomes the document "2. Salvar" writes, and the request grids stay.
TEST_P(QueryProgramTest, ResponseOpenFillsTheResponsePage) {
  // The request is built once before the loop, so every sample is checked against the same saved
  // bytes.
  const QueryProgram& p = GetParam();
  f_.New();
  const std::string request = f_.CurrentRequest();
  for (const ResponseSample& sample : p.responses) {
    SCOPED_TRACE(sample.file.string());
    f_.Clear();
    f_.OpenResponse(sample.file);
    EXPECT_EQ(f_.LastLog(), LoadedLine(f_.Form()));
    EXPECT_EQ(GridsText(f_.Form(), f_.ResponseGrids()), GoldenBytes(p, sample.golden));
    // Loading a response leaves the request grids at the zeros Clear put there.
    EXPECT_TRUE(AllZero(f_.Form(), f_.RequestGrids()));
    EXPECT_EQ(f_.Form().CurrentPage(), 0);
    EXPECT_EQ(f_.Form().BrowserPath(), sample.file);
    EXPECT_EQ(f_.Form().NomeArquivo(), fs::path());
    EXPECT_EQ(f_.CurrentRequest(), request);
  }
}

// Four inputs that must fail: a request file, an unclosed root element, an empty file and a
// missing path. Each one logs the load failure, leaves the response grids at zero and keeps the
// browser on the file it showed before.
TEST_P(QueryProgramTest, ResponseOpenOfAFailingFileLeavesThePageAsItWas) {
  f_.New();
  const std::string request = f_.Save("pedido.xml");
  const fs::path malformed = f_.Home() / "quebrado.xml";
  const fs::path empty = f_.Home() / "vazio.xml";
  mdfe::testsupport::WriteFile(malformed, "<?xml version=\"1.0\"?>\n<ret xmlns=\"http://www.portalfiscal.inf.br/mdfe\">");
  mdfe::testsupport::WriteFile(empty, "");
  f_.Clear();
  const fs::path shown = f_.Form().BrowserPath();
  for (const fs::path& file : {f_.Home() / "pedido.xml", malformed, empty, f_.Home() / "ausente.xml"}) {
    SCOPED_TRACE(file.string());
    f_.OpenResponse(file);
    EXPECT_EQ(f_.LastLog(), LoadFailedLine(f_.Form()));
    EXPECT_TRUE(AllZero(f_.Form(), f_.ResponseGrids())) << GridsText(f_.Form(), f_.ResponseGrids());
    EXPECT_EQ(f_.Form().BrowserPath(), shown);
  }
  EXPECT_EQ(f_.CurrentRequest(), request);
}

// A null answer cancels the dialog. Neither Open logs or changes the page. After New one line is
// logged, and the cancelled save adds none.
TEST_P(QueryProgramTest, CancelledDialogsDoNothing) {
  f_.Form().ShowPage(kResponsePage);
  f_.Port().AnswerOpen(std::nullopt);
  f_.Form().Click(kOpenButton);
  f_.Port().AnswerOpen(std::nullopt);
  f_.Form().Click(kOpenResponseButton);
  EXPECT_EQ(f_.LogCount(), 0u);
  EXPECT_EQ(f_.Form().CurrentPage(), kResponsePage);
  f_.New();
  f_.Form().ShowPage(kResponsePage);
  f_.Port().AnswerSave(std::nullopt);
  f_.Form().Click(kSaveButton);
  EXPECT_EQ(f_.LogCount(), 1u);
  EXPECT_EQ(f_.Form().CurrentPage(), kResponsePage);
}

// Each button gets a fresh fixture, so the first button's clear cannot satisfy the second button's
// checks.
TEST_P(QueryProgramTest, BothClearButtonsSetEveryCellToZeroAndShowTheRequestPage) {
  for (const char* button : {kClearButton, kClearResponseButton}) {
    SCOPED_TRACE(button);
    // A new form starts with no log lines, so the zero count below belongs to this button alone.
    FormFixture fresh(GetParam().make);
    fresh.Form().ShowPage(kResponsePage);
    fresh.Form().Click(button);
    EXPECT_EQ(fresh.Form().CurrentPage(), kRequestPage);
    EXPECT_TRUE(AllZero(fresh.Form(), fresh.RequestGrids()));
    EXPECT_TRUE(AllZero(fresh.Form(), fresh.ResponseGrids()));
    EXPECT_EQ(fresh.LogCount(), 0u);
  }
}

}  // namespace
}  // namespace mdfe::editor::query_testing

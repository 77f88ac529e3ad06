// The shared window suite (program_window.h).
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "testsupport/files.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

namespace {

// The names of every grid in the form, used to check that every cell was cleared.
std::vector<std::string> GridNames(const EditorForm& form) {
  std::vector<std::string> names;
  for (const ValueListGrid& grid : form.Grids()) names.push_back(grid.Name());
  return names;
}

}  // namespace

TEST_P(ProgramWindowTest, ButtonsShowTheirCaptionsInTheirOrder) {
  const EditorDefinition& d = window_->Form().Definition();
  // The rows of buttons of each top-level page (1 is the first after
  // "Informações"), nested pages included.
  std::vector<std::pair<int, const ControlDef*>> rows;
  for (std::size_t i = 0; i < d.pages.size(); ++i)
    ForEachControl(d.pages[i].children, [&](const ControlDef& c, int) {
      // Collects the button rows for the order check below, while checking each button's caption
      // as the walk reaches it.
      if (c.kind == ControlKind::ButtonRow) rows.emplace_back(static_cast<int>(i) + 1, &c);
      if (c.kind == ControlKind::Button)
        EXPECT_EQ(Find<QPushButton>(c.name.c_str()).text().toStdString(), c.caption) << c.name;
    });
  // The test stops here when no page has a button row, since the order check would otherwise pass
  // with nothing checked.
  ASSERT_FALSE(rows.empty());
  for (const auto& [page, row] : rows) {
    // The row's page is shown before the buttons' positions are read.
    Find<QTabWidget>(qt::kPagesName).setCurrentIndex(page);
    // Starts at -1, so a first button at x 0 passes. Each later button must lie strictly to the
    // right of the one before it.
    int left = -1;
    for (const ControlDef& button : row->children) {
      const int x = Find<QPushButton>(button.name.c_str()).mapTo(window_.get(), QPoint(0, 0)).x();
      EXPECT_GT(x, left) << button.name;
      left = x;
    }
  }
}

TEST_P(ProgramWindowTest, NewSaveClearAndOpenThroughTheButtons) {
  const ProgramDescription& program = GetParam();
  const EditorForm& form = window_->Form();
  const TitleLines lines = LinesOf(form.TituloDocumento());
  // The start page must be shown and every grid must show its model's values before any button is
  // pressed.
  const int page = form.Definition().startPage;
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).count(), form.PageCount());
  const std::string firstGrid = GridsOfPage(form, page).front();
  EXPECT_EQ(CurrentPage(), page);
  EXPECT_EQ(ShownGridsText(), GridsText(form));

  // The success line, and what the program says after it (the choices of
  // the defaults whose other alternatives hold a value too).
  Press(page, "Button10");
  // The number of log lines after "1. Novo". The counts later in the test are taken relative to
  // it.
  const int built = static_cast<int>(form.LogLines().size());
  ASSERT_GE(built, 1);
  EXPECT_EQ(LogLineCount(), built);
  EXPECT_EQ(form.LogLines().front(), lines.built);
  EXPECT_EQ(LastLogLine().toStdString(), form.LogLines().back());
  // Keeps what the cell check left in the first grid, so that reopening the saved file can be
  // compared against it.
  const QString checked = ShownCell(firstGrid.c_str(), 0);  // what the cell check left in it
  EXPECT_EQ(ShownGridsText(), GridsText(form));

  const fs::path saved = home_.Path() / "janela.xml";
  std::string proposed;
  // The answer is queued before the press, because the click blocks in the modal dialog and
  // WhenModalShown answers it from the event loop.
  AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  Press(page, "Button11");
  // The proposed name is kProposedAtNow followed by the program's fileSuffix.
  EXPECT_EQ(proposed, kProposedAtNow + form.Definition().fileSuffix);
  EXPECT_EQ(mdfe::testsupport::ReadFile(saved), mdfe::testsupport::ReadFile(program.data / "default-grids.xml"));
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText().toStdString(), mdfe::testsupport::ReadFile(saved));
  EXPECT_FALSE(Find<QPlainTextEdit>(kBrowser).toPlainText().isEmpty());
  EXPECT_EQ(LogLineCount(), built + 1);
  EXPECT_TRUE(LastLogLine().endsWith("janela.xml) salvo com sucesso!")) << LastLogLine().toStdString();

  // Clearing must add no log line, since the count stays at built + 1.
  Press(page, "Button14");
  EXPECT_EQ(CurrentPage(), form.Definition().clearShowsPage);
  EXPECT_TRUE(AllCellsZero(form, GridNames(form)));
  EXPECT_EQ(ShownGridsText(), GridsText(form));
  EXPECT_EQ(LogLineCount(), built + 1);

  // Opens the file saved above, which adds exactly one log line.
  AnswerFileDialog(qt::kOpenDialogName, saved);
  Press(page, "Button12");
  EXPECT_EQ(LogLineCount(), built + 2);
  EXPECT_EQ(LastLogLine().toStdString(), lines.loaded);
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_EQ(ShownCell(firstGrid.c_str(), 0), checked);
  EXPECT_EQ(ShownGridsText(), GridsText(form));

  // A program without response samples has no response page, so the test ends here.
  if (program.responses.empty()) return;
  // The response page is the one right after the document page.
  const int responsePage = page + 1;
  const std::string responseGrid = GridsOfPage(form, responsePage).front();
  AnswerFileDialog(qt::kOpenDialogName, program.responses.front().file);
  // Button3 opens a response from the response page; Button5 further down clears both pages.
  Press(responsePage, "Button3");
  EXPECT_EQ(LastLogLine().toStdString(), lines.loaded);
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_NE(ShownCell(responseGrid.c_str(), 0), "0");
  EXPECT_EQ(ShownGridsText(), GridsText(form));

  Press(responsePage, "Button5");
  EXPECT_EQ(CurrentPage(), page);
  EXPECT_TRUE(AllCellsZero(form, GridNames(form)));
  EXPECT_EQ(ShownGridsText(), GridsText(form));
}

}  // namespace mdfe::editor::testsupport

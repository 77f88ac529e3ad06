// The five document editors' real windows, offscreen: "1. Novo" and
// "2. Salvar" through the buttons, the save dialog answered, the log and the
// "Informações" page read back from the widgets.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "documents/tests/document_programs.h"
#include "editor/template/testing/offscreen_window_test.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor::documents::testing {
namespace {

namespace fs = std::filesystem;

// Each case shows the window in SetUp and gets one DocumentProgram, so every test drives one
// editor's real widgets rather than a headless form.
class DocumentWindowTest : public editor::testing::OffscreenWindowTest,
                           public ::testing::WithParamInterface<DocumentProgram> {
protected:
  void SetUp() override { ShowWindow(); }

  // The log memo's text is split on newlines; the test expects one line after "1. Novo" and two
  // after "2. Salvar", so any extra line written to the log would break those counts.
  QStringList LogLines() { return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n'); }

  mdfe::testsupport::TempFolder folder_{"documents-window-"};
  // The fixed clock pins the moment that the proposed save name is built from, which is why the
  // expected name below is a constant followed by the program's suffix.
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  EditorForm& form_ = Keep(GetParam().make());
};

TEST_P(DocumentWindowTest, NewAndSaveThroughTheButtons) {
  const DocumentProgram& program = GetParam();
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  // Two pages, with the second one showing at start; after a save the first page is current, as
  // checked further down.
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.currentIndex(), 1);
  for (const auto& [name, caption] : {std::pair{"Button10", "1. Novo"}, {"Button12", "Abrir"},
                                      {"Button11", "2. Salvar"}, {"Button14", "Limpar Campos"}})
    EXPECT_EQ(Find<QPushButton>(name).text(), QString::fromUtf8(caption));

  Find<QPushButton>("Button10").click();
  ASSERT_EQ(LogLines().size(), 1);
  EXPECT_EQ(LogLines().back().toStdString(), Built(program));

  const fs::path saved = folder_.Path() / "janela.xml";
  std::string proposed;
  editor::testing::AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  Find<QPushButton>("Button11").click();
  // The dialog's proposed name is the clock's moment plus the program's file suffix, so it matches
  // exactly only under TestNow.
  EXPECT_EQ(proposed, std::string("1412segunda-feira153045") + program.suffix);
  // A save straight after "1. Novo" must match the program's default-grids.xml byte for byte.
  EXPECT_EQ(mdfe::testsupport::ReadFile(saved), mdfe::testsupport::ReadFile(DataFile(program, "default-grids.xml")));
  EXPECT_EQ(pages.currentIndex(), 0);
  ASSERT_EQ(LogLines().size(), 2);
  EXPECT_EQ(LogLines().back().toStdString(), Saved(saved));
  // The text memo holds the saved file exactly, while the browser memo is only required to be
  // non-empty.
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText().toStdString(), mdfe::testsupport::ReadFile(saved));
  EXPECT_FALSE(Find<QPlainTextEdit>(kBrowser).toPlainText().isEmpty());
}

// One case per entry of DocumentPrograms, named by its name field.
INSTANTIATE_TEST_SUITE_P(Programs, DocumentWindowTest, ::testing::ValuesIn(DocumentPrograms()),
                         [](const ::testing::TestParamInfo<DocumentProgram>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::documents::testing

// Orquelin's real window, offscreen: the shared window suites, and what is
// its own: its pages and grids, "Gerar chave" and its boxes, the cells
// "1. Novo" and "Abrir" leave, the road-modal file, and "2. Salvar" onto
// files it may not replace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "editor/orquelin/tests/orquelin_program.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "platform/dialogs/qt/qt_translations.h"
#include "testsupport/core/child.h"
#include "testsupport/files.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;
using mdfe::testsupport::ReadFile;

// Runs the shared parameterized window suites on Orquelin's description, with CaseName naming the
// cases.
INSTANTIATE_TEST_SUITE_P(Orquelin, ProgramWindowTest, ::testing::Values(OrquelinProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Orquelin, WindowFitTest, ::testing::Values(OrquelinProgram()), CaseName);

class OrquelinWindowTest : public ProgramWindow {
protected:
  // Each test gets a window from a new form, so it starts from the default grids.
  void SetUp() override { ShowWindow(OrquelinProgram().make()); }

  // The log texts for this title, which LastLogLine is compared against after "1. Novo" (built)
  // and "Abrir" (loaded).
  const TitleLines lines_ = LinesOf("Cancelamento de MDF-e");
};

// The window has two pages and opens on the second, "MDFe". Row 10 of ValueListEditor3 shows its
// default date as dd/mm/yyyy hh:mm:ss.
TEST_F(OrquelinWindowTest, ThePagesTheKeyButtonAndTheDefaultGrids) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.currentIndex(), 1);
  EXPECT_EQ(pages.tabText(1), "MDFe");
  EXPECT_EQ(Find<QPushButton>("Button7").text(), "Gerar chave");
  EXPECT_EQ(window_->findChildren<QTableView*>().size(), 38);
  EXPECT_EQ(ShownCell("ValueListEditor3", 0), "29");
  EXPECT_EQ(ShownCell("ValueListEditor3", 10), "12/04/2016 18:00:00");
}

TEST_F(OrquelinWindowTest, TheKeyAndTheOwnCellsThroughTheButtons) {
  Find<QPushButton>("Button7").click();
  // Button7 fills the key's two boxes: 43 characters in Edit1 and "1" in Edit2.
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "2916041122233300190058000123456789112345678");
  EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "1");
  // The Id cell is "MDFe", then Edit1's 43 characters, then Edit2's "1".
  EXPECT_EQ(ShownCell("ValueListEditor2", 1), "MDFe29160411222333001900580001234567891123456781");

  // "1. Novo" fills more cells and writes ModalRodoviario.xml into HOME.
  Find<QPushButton>("Button10").click();
  EXPECT_EQ(LastLogLine().toStdString(), lines_.built);
  EXPECT_EQ(ShownCell("ValueListEditor28", 2), "33 produto altamente inflamavel");
  EXPECT_TRUE(ShownCell("ValueListEditor35", 0).startsWith("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe="));
  EXPECT_TRUE(fs::exists(home_ / "ModalRodoviario.xml"));

  const fs::path saved = home_ / "janela-MDFe.xml";
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  Find<QPushButton>("Button11").click();
  // The proposed name comes from 14/12/2026 15:30:45: day "14", month "12", the weekday
  // "segunda-feira", then "153045".
  EXPECT_EQ(proposed, "1412segunda-feira153045-MDFe.xml");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_TRUE(Find<QPlainTextEdit>(kBrowser).toPlainText().contains("    <ide>\n      <cUF>29</cUF>"));

  // Button14 sets the grid cells to "0" but leaves Edit2 as it was.
  Press(1, "Button14");
  EXPECT_EQ(ShownCell("ValueListEditor3", 0), "0");
  EXPECT_EQ(ShownCell("ValueListEditor36", 1), "0");
  EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "1");

  AnswerFileDialog(qt::kOpenDialogName, saved);
  Find<QPushButton>("Button12").click();
  EXPECT_EQ(LastLogLine().toStdString(), lines_.loaded);
  EXPECT_EQ(ShownCell("ValueListEditor3", 0), "29");
  // After "Abrir" the date cell holds the document's form, with its UTC offset, not the dd/mm/yyyy
  // form it started from.
  EXPECT_EQ(ShownCell("ValueListEditor3", 10), "2016-04-12T18:00:00-03:00");
  EXPECT_EQ(ShownCell("ValueListEditor3", 3), "1");  // TpTransp, read back like every cell "1. Novo" writes from
}

// The NF-e grid has two rows until "1. Novo" or "Abrir" adds IndReentrega:
// then it shows three, none behind a scroll bar.
TEST_F(OrquelinWindowTest, TheNFeGridShowsTheRowTheCellRowsAdd) {
  auto& grid = Find<QTableView>("ValueListEditor15");
  // The grid's page is brought to the front before the visible rows are counted.
  BringToFront(grid);
  ASSERT_EQ(grid.model()->rowCount(), 2);
  EXPECT_GE(RowsInSight(grid), 2);
  Press(1, "Button10");
  EXPECT_EQ(LastLogLine().toStdString(), lines_.built);
  BringToFront(grid);
  ASSERT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.model()->index(2, 0).data().toString(), "IndReentrega");
  EXPECT_GE(RowsInSight(grid), 3);
  // A scroll bar maximum of 0 means all three rows fit without scrolling.
  EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
}

TEST_F(OrquelinWindowTest, AKeyErrorShowsTheLibrarysTextAndAMessageBox) {
  auto* grid = Find<QTableView>("ValueListEditor4").model();
  // Puts a CNPJ into the first cell of ValueListEditor4 so that the key call fails.
  ASSERT_TRUE(grid->setData(grid->index(0, 1), "11222333001999"));
  std::string shown;
  AnswerMessageBox([&](const std::string& text) { shown = text; });
  Find<QPushButton>("Button7").click();
  // On failure Edit1 shows the library's error text, the message box shows the call's name and
  // status, and nothing reaches the log memo.
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), QString::fromUtf8("-6  ERRO: CNPJ Inválido!"));
  EXPECT_EQ(shown, "Falha inesperada na chamada de fncDVMDFe da Selvarin (8000FFFF)");
  EXPECT_TRUE(Find<QPlainTextEdit>(kLogMemo).toPlainText().isEmpty());
}

// "2. Salvar" onto a file it may not replace, as a user would do it: the
// name chosen, "Sim" to the dialog's replace question, and then the failure
// line, never the success line, with the file as it was. A link the user
// chose is written through. The writes run as an ordinary user when the
// tests run as root, who may write anything.
TEST_F(OrquelinWindowTest, ASaveOverAFileItMayNotReplaceLogsTheFailure) {
  // The message box's buttons are then in Portuguese, so the handler below can find "Sim".
  ASSERT_TRUE(platform::qt::InstallPortugueseTranslations(*QApplication::instance()));
  // Only root can give a file to user 0, which the second case needs.
  const bool root = ::geteuid() == 0;
  // The unprivileged user needs search permission on HOME to reach the folder inside it.
  ASSERT_EQ(::chmod(home_.Path().c_str(), 0755), 0);
  const fs::path folder = home_.Path() / "pasta";
  fs::create_directory(folder);
  // The folder belongs to the user the save runs as, so each case tests the file itself and not
  // the folder.
  ASSERT_EQ(::chown(folder.c_str(), mdfe::testcore::UnprivilegedUser(), mdfe::testcore::UnprivilegedGroup()), 0);
  Find<QPushButton>("Button10").click();

  // The exact line a failed save leaves, stamped with the fixed time.
  const std::string failed = "14/12/2026 15:30:45 - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!";
  // Writes "como estava" so that a failed save can be shown to have left the contents as they
  // were.
  const auto put = [&](const fs::path& file, mode_t mode, uid_t owner) {
    mdfe::testsupport::WriteFile(file, "como estava", mode);
    ASSERT_EQ(::chown(file.c_str(), owner, owner == 0 ? 0 : mdfe::testcore::UnprivilegedGroup()), 0);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  };
  struct Case {
    const char* what;
    std::function<fs::path()> make;  // the name chosen in the dialog
    bool needsRoot;
    bool saved;           // the success line, and the document in the file
    fs::file_type after;  // what stands under the chosen name afterwards
  };
  const uid_t user = mdfe::testcore::UnprivilegedUser();
  const Case cases[] = {
      {"the user's own 0444 file",
       [&] {
         put(folder / "somente-leitura.xml", 0444, user);
         return folder / "somente-leitura.xml";
       },
       false, false, fs::file_type::regular},
      {"another user's 0644 file in the user's folder",
       [&] {
         // Owner 0 is root, so this file cannot be replaced by the unprivileged user and can only
         // be made as root.
         put(folder / "de-outro.xml", 0644, 0);
         return folder / "de-outro.xml";
       },
       true, false, fs::file_type::regular},
      {"a FIFO",
       [&] {
         // A FIFO in place of a regular file; the save must fail and leave it a FIFO.
         EXPECT_EQ(::mkfifo((folder / "fila").c_str(), 0666), 0);
         EXPECT_EQ(::chown((folder / "fila").c_str(), user, mdfe::testcore::UnprivilegedGroup()), 0);
         return folder / "fila";
       },
       false, false, fs::file_type::fifo},
      {"a link to the user's own file: written through",
       [&] {
         put(folder / "alvo.xml", 0644, user);
         // The target is relative, so the link resolves to alvo.xml in the same folder; lchown
         // changes the owner of the link, not of its target.
         fs::create_symlink("alvo.xml", folder / "atalho.xml");
         EXPECT_EQ(::lchown((folder / "atalho.xml").c_str(), user, mdfe::testcore::UnprivilegedGroup()), 0);
         return folder / "atalho.xml";
       },
       false, true, fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Prints a skip line and goes on to the next case, because GTEST_SKIP would end the whole
    // test.
    if (c.needsRoot && !root) {
      std::cout << "[  SKIPPED ] case \"" << c.what << "\": making another user's file needs root\n";
      continue;
    }
    const fs::path chosen = c.make();
    QString question;
    AnswerFileDialog(qt::kSaveDialogName, chosen);
    // Answers the replace question with "Sim" after removing the mnemonic '&' from each button's
    // text, and keeps the question for the check below.
    WhenModalShown([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                   [&](QWidget& w) {
                     auto& box = static_cast<QMessageBox&>(w);
                     question = box.text();
                     for (QAbstractButton* b : box.buttons())
                       if (b->text().remove('&') == "Sim") b->click();
                   });
    {
      // Only the click runs as the unprivileged user, so a root run cannot write anything that
      // user could not.
      const mdfe::testcore::ScopedUnprivilegedIdentity asUser;
      Find<QPushButton>("Button11").click();
    }
    EXPECT_TRUE(question.contains(QString::fromStdString(chosen.filename().string()))) << question.toStdString();
    // symlink_status does not follow links, so the link case still finds a symlink and the FIFO
    // case a FIFO.
    EXPECT_EQ(fs::symlink_status(chosen).type(), c.after);
    if (c.saved) {
      EXPECT_TRUE(LastLogLine().endsWith(QString::fromStdString(chosen.string() + ") salvo com sucesso!")))
          << LastLogLine().toStdString();
      EXPECT_TRUE(ReadFile(chosen).starts_with("<?xml"));
    } else {
      EXPECT_EQ(LastLogLine().toStdString(), failed);
      // Only regular files are read back; opening the FIFO for reading would block, because it has
      // no writer.
      if (c.after == fs::file_type::regular) {
        EXPECT_EQ(ReadFile(chosen), "como estava");
      }
    }
  }
}

}  // namespace
}  // namespace mdfe::editor::orquelin

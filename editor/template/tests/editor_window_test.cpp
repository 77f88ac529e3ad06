// The Qt window of the template, offscreen: built from a definition, it
// shows the form, passes clicks and edits to it and asks through Qt dialogs.
#include "editor/template/testsupport/test_time.h"
#include "editor/template/qt/editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <QWheelEvent>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "editor/template/qt/lines_view.h"
#include "editor/template/testsupport/offscreen_window_test.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/qt/qt_translations.h"
#include "platform/files/files.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor {
namespace {

namespace fs = std::filesystem;

// These windows run on a machine whose locale is not Portuguese, as CI's and
// many users' are: LANG=C.UTF-8 before Qt starts.
const bool kEnglishMachine = [] {
  setenv("LANG", "C.UTF-8", 1);
  for (const char* name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
  return true;
}();

EditorDefinition WindowDefinition() {
  EditorDefinition d;
  d.caption = "Janela de Teste";
  d.title = "Teste";
  d.fileSuffix = "-Teste.xml";
  d.versionLabel = "Formatado para PL_MDFe_300a";
  d.pages = {
      Page("Doc", {Grid("ValueListEditor1", {{u"Versao", u"3.00"}, {u"Id", u""}}),
                   Tabs({Page("A", {Grid("ValueListEditor2", {{u"X", u"1"}})}),
                         Page("B", {Group(" Chave: ", {Edit("Edit1"), Button("Button7", "Falhar", "Button7Click"),
                                                       Button("Button8", "Clicar durante", "Button8Click")})})},
                        "B"),
                   Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button11", "2. Salvar", kSaveHandler),
                            Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("Lote", {FolderTree("DirectoryListBox1", "FileListBox1"), FileList("FileListBox1", true),
                    Progress("ProgressBar1")}),
  };
  return d;
}

class WindowForm : public EditorForm {
public:
  WindowForm() : EditorForm(WindowDefinition()) {
    RegisterHandler("Button10Click", [this] {
      SetCurrentDocument(MakeEditorDocument(documentBytes, [](const std::string& b, const fs::path& p) {
        platform::WriteFileAtomic(p, b);
      }));
      GridByName("ValueListEditor1").SetValue(u"Id", u"novo");
      SetEditText("Edit1", "chave");
      LogBuilt();
    });
    RegisterHandler("Button7Click", [] { throw std::runtime_error("falhou de propósito"); });
    RegisterHandler("Button8Click", [this] {
      if (duringAction) duringAction();
    });
  }

  std::string documentBytes = "<a><b>1</b></a>";  // what "1. Novo" makes
  std::function<void()> duringAction;             // what "Clicar durante" does
};

class EditorWindowTest : public testsupport::OffscreenWindowTest {
protected:
  void SetUp() override { ShowWindow(); }

  testsupport::TestClock clock_;
  mdfe::testsupport::TempFolder folder_{"editor-window-test-"};
  const fs::path dir_ = folder_.Path();
  WindowForm& form_ = Keep(std::make_unique<WindowForm>());
};

TEST_F(EditorWindowTest, IsBuiltFromTheDefinition) {
  EXPECT_EQ(window_->windowTitle(), "Janela de Teste");
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 3);
  EXPECT_EQ(pages.tabText(0), QString::fromUtf8("Informações"));
  EXPECT_EQ(pages.tabText(1), "Doc");
  EXPECT_EQ(pages.currentIndex(), 1);
  auto& grid = Find<QTableView>("ValueListEditor1");
  ASSERT_EQ(grid.model()->rowCount(), 2);
  EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "Versao");
  EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "3.00");
  auto* inner = Find<QTableView>("ValueListEditor2").parentWidget();
  while (inner != nullptr && qobject_cast<QTabWidget*>(inner) == nullptr) inner = inner->parentWidget();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(static_cast<QTabWidget*>(inner)->tabText(static_cast<QTabWidget*>(inner)->currentIndex()), "B");
  // The side panel of "Informações".
  QStringList labels;
  for (QLabel* l : Find<QWidget>("Panel1").findChildren<QLabel*>()) labels << l->text();
  for (const char* text : {"Demo v1.0", "Formatado para PL_MDFe_300a", "Manifesto", "Eletrônico", "de Documento",
                           "Fiscal", "dfe-portal.svrs.rs.gov.br"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(Find<QLabel>("Image1").pixmap().isNull());
  EXPECT_FALSE(Find<QLabel>("Image2").pixmap().isNull());
  EXPECT_TRUE(Find<QPlainTextEdit>(kBrowser).isReadOnly());
}

TEST_F(EditorWindowTest, ClicksRunTheFormsActionsAndTheWindowFollows) {
  Find<QPushButton>("Button10").click();
  EXPECT_EQ(Find<QTableView>("ValueListEditor1").model()->index(1, 1).data().toString(), "novo");
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "chave");
  EXPECT_TRUE(Find<QPlainTextEdit>(kLogMemo).toPlainText().startsWith("14/12/2026 15:30:45 - Teste Gerado com Sucesso!"));

  Find<QPushButton>("Button14").click();
  EXPECT_EQ(Find<QTableView>("ValueListEditor2").model()->index(0, 1).data().toString(), "0");
  EXPECT_EQ(Find<QTableView>("ValueListEditor1").model()->index(0, 1).data().toString(), "0");
}

TEST_F(EditorWindowTest, EditsInTheWindowReachTheForm) {
  auto& grid = Find<QTableView>("ValueListEditor2");
  EXPECT_TRUE(grid.model()->setData(grid.model()->index(0, 1), "editado"));
  EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_EQ(form_.GridByName("ValueListEditor2").Value(u"X"), u"editado");
  auto& edit = Find<QLineEdit>("Edit1");
  edit.setFocus();
  edit.selectAll();
  edit.insert("digitado");  // as typing does
  EXPECT_EQ(form_.EditText("Edit1"), "digitado");
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(2);
  EXPECT_EQ(form_.CurrentPage(), 2);
}

TEST_F(EditorWindowTest, SaveAsksWithTheProposedNameAndShowsTheFile) {
  Find<QPushButton>("Button10").click();
  std::string proposed;
  testsupport::AnswerFileDialog(qt::kSaveDialogName, dir_ / "salvo.xml", &proposed);
  Find<QPushButton>("Button11").click();
  EXPECT_EQ(proposed, "1412segunda-feira153045-Teste.xml");
  EXPECT_EQ(mdfe::testsupport::ReadFile(dir_ / "salvo.xml"), "<a><b>1</b></a>");
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_EQ(Find<QPlainTextEdit>(kBrowser).toPlainText(), "<a>\n  <b>1</b>\n</a>\n");
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText(), "<a><b>1</b></a>");
  EXPECT_TRUE(Find<QPlainTextEdit>(kLogMemo).toPlainText().endsWith("salvo.xml) salvo com sucesso!"));
}

TEST_F(EditorWindowTest, CancelledSaveChangesNothing) {
  testsupport::AnswerFileDialog(qt::kSaveDialogName, {});
  Find<QPushButton>("Button11").click();
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 1);
  EXPECT_TRUE(Find<QPlainTextEdit>(kLogMemo).toPlainText().isEmpty());
}

TEST_F(EditorWindowTest, AnEscapingErrorIsShownInAMessageBox) {
  std::string shown;
  testsupport::AnswerMessageBox([&](const std::string& text) { shown = text; });
  Find<QPushButton>("Button7").click();
  EXPECT_EQ(shown, "falhou de propósito");
}

// An answer waits past a modal of another kind: here the save dialog shows
// before the message box the first answer is for.
TEST_F(EditorWindowTest, AMessageBoxAnswerWaitsPastAFileDialog) {
  std::string shown;
  testsupport::AnswerMessageBox([&](const std::string& text) { shown = text; });
  testsupport::AnswerFileDialog(qt::kSaveDialogName, {});
  Find<QPushButton>("Button11").click();
  EXPECT_TRUE(shown.empty());
  Find<QPushButton>("Button7").click();
  EXPECT_EQ(shown, "falhou de propósito");
}

// A window built over a form that already holds a document, a log, a memo
// and a browser file shows them all.
TEST_F(EditorWindowTest, AWindowBuiltLaterShowsWhatTheFormHolds) {
  window_.reset();
  testsupport::ScriptedFormPort port;
  form_.AttachPort(&port);
  form_.Click("Button10");
  port.AnswerSave(dir_ / "antes.xml");
  form_.Click("Button11");
  form_.AttachPort(nullptr);
  ASSERT_EQ(form_.LogLines().size(), 2u);

  ShowWindow();
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "chave");
  EXPECT_EQ(Find<QTableView>("ValueListEditor1").model()->index(1, 1).data().toString(), "novo");
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_EQ(Find<QPlainTextEdit>(kBrowser).toPlainText(), "<a>\n  <b>1</b>\n</a>\n");
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText(), "<a><b>1</b></a>");
  const QStringList log = Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n');
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].toStdString(), form_.LogLines()[0]);
  EXPECT_EQ(log[1].toStdString(), form_.LogLines()[1]);
}

TEST_F(EditorWindowTest, FolderTreeFileListAndProgressBar) {
  for (const char* name : {"b.xml", "a.xml"}) mdfe::testsupport::WriteFile(dir_ / name, "x");
  form_.SetFolder("DirectoryListBox1", dir_);
  auto& list = Find<QListWidget>("FileListBox1");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0)->text(), "a.xml");
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
  list.item(1)->setSelected(true);
  EXPECT_TRUE(form_.FileListByName("FileListBox1").Selected(1));
  EXPECT_FALSE(form_.FileListByName("FileListBox1").Selected(0));
  form_.SetProgress("ProgressBar1", ProgressState{0, 4, 0, 1});
  form_.StepProgress("ProgressBar1");
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1").value(), 1);
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1").maximum(), 4);
}

// Runs the event loop until `done` holds, a few seconds at most; false when it never did.
bool RunUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return done();
}

// A click on `button` as the user makes it: queued, delivered by the event loop.
void PostClick(QWidget& button) {
  const QPointF at(button.width() / 2.0, button.height() / 2.0);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(&button, std::make_unique<QMouseEvent>(type, at, button.mapToGlobal(at), Qt::LeftButton,
                                                                       Qt::LeftButton, Qt::NoModifier)
                                             .release());  // the event loop owns it
}

// While an action runs the others are unavailable: a click made meanwhile is
// dropped, not run once the action ends. The same click outside an action runs.
TEST_F(EditorWindowTest, ClicksMadeWhileAnActionRunsAreDropped) {
  auto& novo = Find<QPushButton>("Button10");
  form_.duringAction = [&] { PostClick(novo); };
  Find<QPushButton>("Button8").click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form_.LogLines().empty()) << form_.LogLines().front();

  PostClick(novo);
  QCoreApplication::processEvents();
  ASSERT_EQ(form_.LogLines().size(), 1u);
  EXPECT_NE(form_.LogLines()[0].find("Gerado com Sucesso"), std::string::npos);
}

// A saved document past the size shown in full: the viewer lays it out from
// its markup and the memo shows its text, each drawing only the lines in
// sight, none longer than the width; the full forms hold nothing.
TEST_F(EditorWindowTest, ALargeDocumentIsShownLineByLine) {
  std::string large = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe>";
  std::size_t elements = 0;
  for (; large.size() <= kShownInFullUpTo + 1000; ++elements) large += "<infNFe><chNFe>Ação 1</chNFe></infNFe>";
  large += "</MDFe>";
  form_.documentBytes = large;
  Find<QPushButton>("Button10").click();
  testsupport::AnswerFileDialog(qt::kSaveDialogName, dir_ / "grande.xml");
  Find<QPushButton>("Button11").click();

  auto& viewer = Find<qt::LinesView>((std::string(kBrowser) + "Linhas").c_str());
  auto& memo = Find<qt::LinesView>((std::string(kTextMemo) + "Linhas").c_str());
  ASSERT_TRUE(viewer.isVisible());
  ASSERT_TRUE(memo.isVisible());
  EXPECT_TRUE(Find<QPlainTextEdit>(kBrowser).toPlainText().isEmpty());
  EXPECT_TRUE(Find<QPlainTextEdit>(kTextMemo).toPlainText().isEmpty());
  ASSERT_NE(viewer.Lines(), nullptr);
  ASSERT_EQ(viewer.Lines()->Count(), 3 + 3 * elements);
  EXPECT_EQ(viewer.Lines()->Text(3), "<chNFe>Ação 1</chNFe>");
  EXPECT_EQ(viewer.Lines()->At(3).depth, 2u);
  ASSERT_NE(memo.Lines(), nullptr);
  std::string memoText;
  for (std::size_t i = 0; i < memo.Lines()->Count(); ++i) {
    ASSERT_LE(memo.Lines()->At(i).length, kShownLineWidth);
    memoText += memo.Lines()->Text(i);
  }
  EXPECT_EQ(memoText, large);

  // Scrolled to the end, the last lines are in sight and drawn on a light page with dark text.
  viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum());
  EXPECT_GE(viewer.FirstShownLine() + viewer.viewport()->height() / viewer.fontMetrics().lineSpacing(),
            static_cast<int>(viewer.Lines()->Count()) - 1);
  const QImage drawn = viewer.viewport()->grab().toImage();
  int dark = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 100);
  window_->grab().save(QStringLiteral("editor-window-large-document.png"));

  // A small document afterwards is shown in full again.
  form_.documentBytes = "<a><b>1</b></a>";
  Find<QPushButton>("Button10").click();
  testsupport::AnswerFileDialog(qt::kSaveDialogName, dir_ / "pequeno.xml");
  Find<QPushButton>("Button11").click();
  EXPECT_EQ(Find<QPlainTextEdit>(kBrowser).toPlainText(), "<a>\n  <b>1</b>\n</a>\n");
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText(), "<a><b>1</b></a>");
  EXPECT_EQ(viewer.Lines(), nullptr);
  EXPECT_EQ(memo.Lines(), nullptr);
}

// The batch builder's folder tree opens on the current folder, selected and
// in sight, however many folders come before it.
TEST_F(EditorWindowTest, TheFolderTreeOpensOnTheCurrentFolder) {
  for (int i = 0; i < 60; ++i) fs::create_directories(dir_ / ("pasta" + std::to_string(100 + i)));
  const fs::path current = dir_ / "zz-atual" / "lotes";
  fs::create_directories(current);
  form_.SetFolder("DirectoryListBox1", current);
  ShowWindow();
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(2);
  auto& tree = Find<QTreeView>("DirectoryListBox1");
  auto* model = static_cast<QFileSystemModel*>(tree.model());
  auto indexOfCurrent = [&] { return model->index(QString::fromStdString(current.string())); };
  auto inSight = [&] { return tree.viewport()->rect().contains(tree.visualRect(indexOfCurrent())); };
  // The model reads and sorts the folders in the background; the tree follows as they arrive.
  const QModelIndex parent = model->index(QString::fromStdString(dir_.string()));
  EXPECT_TRUE(RunUntil([&] { return model->rowCount(parent) == 61 && indexOfCurrent().parent().row() == 60 && inSight(); }));
  EXPECT_EQ(tree.currentIndex(), indexOfCurrent());
  EXPECT_TRUE(tree.selectionModel()->isSelected(indexOfCurrent()));
  EXPECT_TRUE(inSight());
  EXPECT_GT(tree.verticalScrollBar()->value(), 0);
  window_->grab().save(QStringLiteral("editor-window-folder-tree.png"));
}

// Under LANG=C.UTF-8 (as the test runs) the file dialog names file types and
// dates in Portuguese: "Documento XML", "16/12/2026".
TEST_F(EditorWindowTest, TheFileDialogSpeaksPortugueseWhateverTheLocale) {
  ASSERT_TRUE(platform::qt::InstallPortugueseTranslations(*QApplication::instance()));
  const fs::path file = dir_ / "manifesto.xml";
  mdfe::testsupport::WriteFile(file, "<a/>");
  const std::chrono::sys_seconds afternoon =
      std::chrono::sys_days(std::chrono::year(2026) / 12 / 16) + std::chrono::hours(13);
  fs::last_write_time(file, std::chrono::file_clock::from_sys(afternoon));
  Find<QPushButton>("Button10").click();
  QString type, date;
  testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
                          [&](QWidget& w) {
                            auto& dialog = static_cast<QFileDialog&>(w);
                            dialog.setViewMode(QFileDialog::Detail);
                            dialog.setDirectory(QString::fromStdString(dir_.string()));
                            auto* model = dialog.findChild<QFileSystemModel*>();
                            const QString path = QString::fromStdString(file.string());
                            // As the dialog's list shows them.
                            auto shown = [&](int column) {
                              return dialog.proxyModel()->mapFromSource(model->index(path, column)).data().toString();
                            };
                            RunUntil([&] { return !shown(2).isEmpty(); });
                            type = shown(2);
                            date = shown(3);
                            dialog.resize(900, 420);  // every column readable in the picture
                            QCoreApplication::processEvents();
                            if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
                              for (int column = 0; column < 4; ++column) list->resizeColumnToContents(column);
                            dialog.grab().save(QStringLiteral("editor-window-file-dialog.png"));
                            dialog.reject();
                          });
  Find<QPushButton>("Button11").click();
  EXPECT_EQ(type, QString::fromUtf8("Documento XML"));
  EXPECT_TRUE(date.startsWith(QStringLiteral("16/12/2026"))) << date.toStdString();
}

// Qt's own dialogs speak Portuguese once the programs' translations are in:
// the save dialog of "2. Salvar" reads "Salvar", "Cancelar", "Nome do arquivo".
TEST_F(EditorWindowTest, QtsOwnDialogsSpeakPortuguese) {
  ASSERT_TRUE(platform::qt::InstallPortugueseTranslations(*QApplication::instance()));
  Find<QPushButton>("Button10").click();
  QStringList buttons;
  QString fileNameLabel;
  testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
                          [&](QWidget& w) {
                            for (QAbstractButton* b : w.findChild<QDialogButtonBox*>()->buttons())
                              buttons << b->text().remove('&');
                            if (auto* label = w.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                              fileNameLabel = label->text().remove('&');
                            static_cast<QDialog&>(w).reject();
                          });
  Find<QPushButton>("Button11").click();
  EXPECT_TRUE(buttons.contains("Salvar")) << buttons.join(", ").toStdString();
  EXPECT_TRUE(buttons.contains("Cancelar")) << buttons.join(", ").toStdString();
  EXPECT_TRUE(fileNameLabel.startsWith("Nome do arquivo")) << fileNameLabel.toStdString();
}

// The large view answers the keys of a read-only text: arrows by a line or
// a column, PgUp/PgDn by a page, Home/End along the line, Ctrl+Home/Ctrl+End
// to the first and the last line.
TEST_F(EditorWindowTest, TheLargeDocumentViewAnswersTheKeys) {
  std::string large;
  for (int i = 0; large.size() <= kShownInFullUpTo + 1000; ++i)
    large += "<linha>" + std::to_string(i) + std::string(300, 'x') + "</linha>\n";
  form_.documentBytes = large;
  Find<QPushButton>("Button10").click();
  testsupport::AnswerFileDialog(qt::kSaveDialogName, dir_ / "grande.txt");
  Find<QPushButton>("Button11").click();
  auto& memo = Find<qt::LinesView>((std::string(kTextMemo) + "Linhas").c_str());
  ASSERT_TRUE(memo.isVisible());
  memo.setFocus();
  QScrollBar& down = *memo.verticalScrollBar();
  QScrollBar& across = *memo.horizontalScrollBar();
  ASSERT_GT(down.maximum(), 2 * down.pageStep());
  ASSERT_GT(across.maximum(), 0);
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<int()> line, column;  // where the view is then
  };
  const Key keys[] = {
      {Qt::Key_Down, Qt::NoModifier, [] { return 1; }, [] { return 0; }},
      {Qt::Key_PageDown, Qt::NoModifier, [&] { return 1 + down.pageStep(); }, [] { return 0; }},
      {Qt::Key_Up, Qt::NoModifier, [&] { return down.pageStep(); }, [] { return 0; }},
      {Qt::Key_PageUp, Qt::NoModifier, [] { return 0; }, [] { return 0; }},
      {Qt::Key_Right, Qt::NoModifier, [] { return 0; }, [&] { return across.singleStep(); }},
      {Qt::Key_End, Qt::NoModifier, [] { return 0; }, [&] { return across.maximum(); }},
      {Qt::Key_Left, Qt::NoModifier, [] { return 0; }, [&] { return across.maximum() - across.singleStep(); }},
      {Qt::Key_Home, Qt::NoModifier, [] { return 0; }, [] { return 0; }},
      {Qt::Key_End, Qt::ControlModifier, [&] { return down.maximum(); }, [] { return 0; }},
      {Qt::Key_Home, Qt::ControlModifier, [] { return 0; }, [] { return 0; }},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
    QTest::keyClick(&memo, k.key, k.modifiers);
    EXPECT_EQ(memo.FirstShownLine(), k.line());
    EXPECT_EQ(across.value(), k.column());
  }
}

// A file dialog opens at 80 % of the screen, at most 1000x640, the name
// taking the width the other columns leave and those as wide as what they
// show: "Data de modificação", "44 KiB", "Documento XML" and the date whole.
TEST_F(EditorWindowTest, AFileDialogOpensWideEnoughForItsColumns) {
  ASSERT_TRUE(platform::qt::InstallPortugueseTranslations(*QApplication::instance()));
  mdfe::testsupport::WriteFile(dir_ / "manifesto-com-um-nome-longo.xml", std::string(45000, 'x'));
  QSize size;
  QStringList cut;  // what a column shows cut short
  testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
                              [&](QWidget& w) {
                                auto& dialog = static_cast<QFileDialog&>(w);
                                size = dialog.size();
                                dialog.setViewMode(QFileDialog::Detail);
                                dialog.setDirectory(QString::fromStdString(dir_.string()));
                                auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
                                ASSERT_NE(list, nullptr);
                                RunUntil([&] { return list->model()->rowCount(list->rootIndex()) == 1; });
                                QCoreApplication::processEvents();
                                const QModelIndex row = list->model()->index(0, 0, list->rootIndex());
                                for (int column = 0; column < list->header()->count(); ++column) {
                                  const int width = list->header()->sectionSize(column);
                                  const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
                                  const QString text =
                                      list->model()->index(row.row(), column, list->rootIndex()).data().toString();
                                  if (width < list->header()->sectionSizeHint(column)) cut << caption;
                                  // The name takes what the others leave, on a screen this small too little.
                                  if (column > 0 && width < list->fontMetrics().horizontalAdvance(text)) cut << text;
                                }
                                dialog.grab().save(QStringLiteral("editor-window-file-dialog-opened.png"));
                                dialog.reject();
                              });
  Find<QPushButton>("Button10").click();
  Find<QPushButton>("Button11").click();
  const QRect area = window_->screen()->availableGeometry();
  EXPECT_EQ(size, QSize(std::min(1000, area.width() * 4 / 5), std::min(640, area.height() * 4 / 5)));
  EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

// A grid shows every row it has, one the form adds afterwards included, up
// to twelve; a longer one scrolls its rows.
// Where the page has room a grid shows its rows up to eighteen; at the
// window's least size, where the page scrolls, up to twelve.
TEST_F(EditorWindowTest, AGridShowsItsRowsUpToEighteenWithRoomTwelveWithoutAndOneAddedLater) {
  auto& grid = Find<QTableView>("ValueListEditor1");
  const auto inSight = [&] {
    QCoreApplication::processEvents();
    return grid.viewport()->height() / grid.rowHeight(0);
  };
  ASSERT_EQ(grid.model()->rowCount(), 2);
  const QSize roomy = window_->size();
  for (int rows = 3; rows <= 20; ++rows) {
    SCOPED_TRACE(rows);
    const std::u16string key = u"Chave" + std::u16string(1, static_cast<char16_t>(u'A' + rows));
    form_.GridByName("ValueListEditor1").SetValue(key, u"");
    ASSERT_EQ(grid.model()->rowCount(), rows);
    window_->resize(roomy);
    EXPECT_EQ(inSight(), std::min(rows, 18));
    EXPECT_EQ(grid.verticalScrollBar()->maximum() > 0, rows > 18);
    window_->resize(window_->minimumSizeHint());
    EXPECT_EQ(inSight(), std::min(rows, 12));
    EXPECT_EQ(grid.verticalScrollBar()->maximum() > 0, rows > 12);
  }
}

// A page taller than the window scrolls, and its button row stays in sight
// below it. The wheel scrolls the page wherever it is not over something
// that scrolls itself (a grid with rows out of sight).
EditorDefinition TallDefinition() {
  EditorDefinition d;
  d.caption = "Janela Alta";
  d.title = "Alta";
  std::vector<GridRow> many;
  for (char16_t c = u'A'; c <= u'T'; ++c) many.push_back({std::u16string(u"Chave") + c, u"1"});
  std::vector<ControlDef> deep = {Grid("ValueListEditor3", {{u"Fundo", u"1"}})};
  for (int level = 0; level < 6; ++level)
    deep = {Grid("ValueListEditor" + std::to_string(10 + level), {{u"A", u""}, {u"B", u""}, {u"C", u""}}),
            Tabs({Page("Nivel" + std::to_string(level), deep)})};
  d.pages = {Page("Doc", {Label("Label1", "Uma página mais alta que a janela"), Grid("ValueListEditor1", many),
                          Grid("ValueListEditor2", {{u"X", u"1"}}), Tabs({Page("Fundo", deep)}),
                          Buttons({Button("Button10", "1. Novo", "Button10Click"),
                                   Button("Button14", "Limpar Campos", kClearHandler, true)})})};
  return d;
}

class TallWindowTest : public testsupport::OffscreenWindowTest {
protected:
  void SetUp() override {
    ShowWindow(std::make_unique<EditorForm>(TallDefinition()));
    window_->resize(800, 500);
    QCoreApplication::processEvents();
  }
};

// A turn of the wheel, handed on as Qt hands on the user's: to the widget
// below while none takes it. Answers the one that took it.
QWidget* TurnWheel(QWidget& target, QPoint at) {
  for (QWidget* w = &target; w != nullptr; w = w->parentWidget()) {
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) return w;
    if (w->isWindow()) break;
    at = w->mapToParent(at);
  }
  return nullptr;
}

TEST_F(TallWindowTest, ThePageScrollsBelowItsButtonRowAndTheWheelScrollsWhereItIs) {
  auto& page = Find<QWidget>("Doc");
  const QList<QScrollArea*> parts = page.findChildren<QScrollArea*>();
  ASSERT_EQ(parts.size(), 1);
  QScrollArea& part = *parts.front();
  EXPECT_GT(part.widget()->minimumSizeHint().height(), 500);  // it would ask for a window this tall
  QScrollBar& scroll = *part.verticalScrollBar();
  ASSERT_GT(scroll.maximum(), 0);
  for (const char* name : {"Button10", "Button14"}) {
    auto& button = Find<QPushButton>(name);
    EXPECT_FALSE(part.isAncestorOf(&button)) << name;
    EXPECT_EQ(button.visibleRegion().boundingRect(), button.rect()) << name;
  }
  // A grid with rows out of sight takes the wheel; the page does not move.
  auto& many = Find<QTableView>("ValueListEditor1");
  ASSERT_GT(many.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(TurnWheel(*many.viewport(), many.viewport()->rect().center()), many.viewport());
  EXPECT_GT(many.verticalScrollBar()->value(), 0);
  EXPECT_EQ(scroll.value(), 0);
  // Over a grid whose rows are all in sight, and over a label, the page moves.
  auto& one = Find<QTableView>("ValueListEditor2");
  EXPECT_EQ(TurnWheel(*one.viewport(), one.viewport()->rect().center()), part.viewport());
  const int afterGrid = scroll.value();
  EXPECT_GT(afterGrid, 0);
  scroll.setValue(0);
  auto& label = Find<QLabel>("Label1");
  EXPECT_EQ(TurnWheel(label, label.rect().center()), part.viewport());
  EXPECT_GT(scroll.value(), 0);
  // The deepest grid is reached by scrolling, and every grid keeps its rows in sight.
  auto& deepest = Find<QTableView>("ValueListEditor3");
  part.ensureWidgetVisible(&deepest, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(deepest.visibleRegion().boundingRect(), deepest.rect());
  window_->grab().save(QStringLiteral("editor-window-tall-page.png"));
}

// Page 0 of the program's own: the printer's step panel of labels, radio
// groups, an edit box and buttons, and a side panel of its own words, with
// no viewer, memo or log.
EditorDefinition StepPanelDefinition() {
  EditorDefinition d;
  d.caption = "Passos";
  d.title = "Passos";
  d.startPage = 0;
  d.informacoes = {
      Bold(Label("Label6", "Execute o passo-a-passo a seguir...")),
      RadioGroup("RadioGroup1", "1. Selecione o formato: ", {"Retrato", "Paisagem"}),
      Group(" Protocolo ", {Label("Numero do Protocolo"), Edit("Edit1")}),
      Label("Label4", "arquivo XML"),
      Button("Button1", "3. Selecione o XML", "Button1Click"),
      Bold(Button("Button4", "5. Imprimir", "Button4Click")),
  };
  SidePanelDef panel;
  panel.width = 248;
  panel.items = {PanelText("Demo v1.0", 10, true), PanelText("Eletrônico", 18, true, "#cc0000"),
                 PanelText("Fiscal", 18, true, "#0000cc"), PanelStretch(),
                 PanelPicture(PanelItem::TruckPicture, 180, "Image2"), PanelLink("www.exemplo.com.br")};
  d.sidePanel = panel;
  return d;
}

class StepPanelForm : public EditorForm {
public:
  StepPanelForm() : EditorForm(StepPanelDefinition()) {
    RegisterHandler("Button1Click", [this] { SetLabelText("Label4", "/tmp/escolhido.xml"); });
  }
};

class StepPanelWindowTest : public testsupport::OffscreenWindowTest {
protected:
  void SetUp() override { ShowWindow(); }
  StepPanelForm& form_ = Keep(std::make_unique<StepPanelForm>());
};

TEST_F(StepPanelWindowTest, RadioGroupsLabelsAndTheOwnSidePanel) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.tabText(0), QString::fromUtf8("Informações"));
  EXPECT_EQ(window_->findChild<QWidget*>(kBrowser), nullptr);
  EXPECT_EQ(window_->findChild<QWidget*>(kLogMemo), nullptr);
  EXPECT_TRUE(Find<QLabel>("Label6").font().bold());
  EXPECT_TRUE(Find<QPushButton>("Button4").font().bold());

  EXPECT_EQ(Find<QGroupBox>("RadioGroup1").title(), "1. Selecione o formato: ");
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup1_0").isChecked());
  Find<QRadioButton>("RadioGroup1_1").click();
  EXPECT_EQ(form_.RadioIndex("RadioGroup1"), 1);
  form_.SetRadioIndex("RadioGroup1", 0);
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup1_0").isChecked());
  form_.SetRadioIndex("RadioGroup1", -1);
  EXPECT_FALSE(Find<QRadioButton>("RadioGroup1_0").isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioGroup1_1").isChecked());

  EXPECT_EQ(Find<QLabel>("Label4").text(), "arquivo XML");
  Find<QPushButton>("Button1").click();
  EXPECT_EQ(Find<QLabel>("Label4").text(), "/tmp/escolhido.xml");

  auto& panel = Find<QWidget>("Panel1");
  EXPECT_EQ(panel.width(), 248);
  QStringList words;
  for (QLabel* l : panel.findChildren<QLabel*>()) words << l->text();
  EXPECT_TRUE(words.contains(QString::fromUtf8("Eletrônico")));
  EXPECT_FALSE(words.contains("Manifesto"));
  EXPECT_FALSE(Find<QLabel>("Image2").pixmap().isNull());
  // For a look at it: step-panel.png beside the test program.
  window_->resize(1020, 681);
  QApplication::processEvents();
  const fs::path png = fs::read_symlink("/proc/self/exe").parent_path() / "step-panel.png";
  EXPECT_TRUE(window_->grab().save(QString::fromStdString(png.string())));
}

}  // namespace
}  // namespace mdfe::editor

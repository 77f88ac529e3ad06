// The batch builder's real window, offscreen: files chosen in the file list,
// each main button clicked, its message box and open dialog answered, the
// grids and the log read back from the widgets.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>

#include <filesystem>
#include <string>

#include "editor/template/testsupport/test_time.h"
#include "editor/template/testsupport/offscreen_window_test.h"
#include "editor/template/testsupport/program_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "messages/cravenol/batch_core.h"
#include "messages/cravenol/cravenol_definition.h"
#include "messages/cravenol/tests/cravenol_test_support.h"
#include "platform/clock/clock.h"
#include "testsupport/files.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using mdfe::testsupport::ReadFile;

// The window on the clerks' screens: the shared fit suite.
using editor::testsupport::WindowFitTest;
editor::testsupport::ProgramDescription CravenolWindowProgram() {
  return editor::testsupport::DescribeProgram("cravenol", "messages/cravenol", [] {
    static ScriptedSigner unused;  // what the window shows signs nothing
    return std::make_unique<TForm1>(unused);
  });
}
INSTANTIATE_TEST_SUITE_P(Cravenol, WindowFitTest, ::testing::Values(CravenolWindowProgram()),
                         editor::testsupport::CaseName);

class CravenolWindowTest : public editor::testsupport::OffscreenWindowTest {
protected:
  void SetUp() override {
    folder_.Put("a-MDFe.xml", SmallMDFe("MDFe1"));
    folder_.Put("b-MDFe.xml", SmallMDFe("MDFe2"));
    form_.SetFolder(kFolderTree, folder_.Path());
    ShowWindow();
  }

  QString Cell(const char* grid, int row) { return Find<QTableView>(grid).model()->index(row, 1).data().toString(); }
  void SelectAll() {
    auto& list = Find<QListWidget>(kFileList);
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(true);
  }
  // Clicks the button and answers the message boxes it shows, in order; their texts.
  std::vector<std::string> ClickAndRead(const char* button, int boxes) {
    std::vector<std::string> texts;
    for (int i = 0; i < boxes; ++i) editor::testsupport::AnswerMessageBox([&](const std::string& t) { texts.push_back(t); });
    Find<QPushButton>(button).click();
    return texts;
  }

  editor::testsupport::TestClock clock_;
  DocumentFolder folder_;
  ScriptedSigner signer_;
  TForm1& form_ = Keep(std::make_unique<TForm1>(signer_));
};

TEST_F(CravenolWindowTest, TheWindowShowsThePagesButtonsAndTheFolder) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 3);
  EXPECT_EQ(pages.currentIndex(), 1);
  EXPECT_EQ(window_->findChildren<QTableView*>().size(), 3);
  EXPECT_EQ(Cell(kBatchGrid, 0), "3.00");
  EXPECT_EQ(Cell(kBatchGrid, 1), "1");
  auto& list = Find<QListWidget>(kFileList);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0)->text(), "a-MDFe.xml");
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
  for (const char* button : {"Button2", "Button5", "Button61", "Button14", "Button3", "Button4"})
    EXPECT_TRUE(Find<QPushButton>(button).isEnabled()) << button;
}

TEST_F(CravenolWindowTest, EachButtonThroughTheWindow) {
  EXPECT_EQ(ClickAndRead("Button5", 1),
            std::vector<std::string>{
                "Nenhum arquivo de MDFe selecionado\rSelecione pelo menos um arquivo de MDFe para integrar o novo lote"});

  SelectAll();
  const std::string done = "\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00";
  const std::string two = "\r\nO schema 3.00 publicado aceita um só MDF-e por lote: a SEFAZ recusa este lote de 2 MDF-e";
  EXPECT_EQ(ClickAndRead("Button5", 1), std::vector<std::string>{"Geração do Lote Concluída" + two + done});
  EXPECT_TRUE(ReadFile(folder_.Path() / "-env-lote.xml").ends_with("</MDFe>\r\n</enviMDFe>"));
  EXPECT_EQ(Find<QProgressBar>(kProgressBar).value(), 2);
  EXPECT_EQ(Find<QProgressBar>(kProgressBar).maximum(), 2);
  // The list shows the batch written; the documents stay selected.
  auto& list = Find<QListWidget>(kFileList);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "-env-lote.xml");
  EXPECT_FALSE(list.item(0)->isSelected());
  EXPECT_TRUE(list.item(1)->isSelected());
  EXPECT_TRUE(list.item(2)->isSelected());

  signer_.ThenSigned();
  signer_.ThenSigned();
  EXPECT_EQ(ClickAndRead("Button61", 1), std::vector<std::string>{"Assinatura e Geração do Lote Concluída" + two + done});
  EXPECT_NE(ReadFile(folder_.Path() / "-env-lote.xml").find("<Signature "), std::string::npos);

  ASSERT_EQ(list.count(), 3);
  list.item(2)->setSelected(false);
  signer_.ThenText("-1  Erro durante assinatura da NFe");
  EXPECT_EQ(ClickAndRead("Button2", 1),
            std::vector<std::string>{"Assinatura Concluída" + done +
                                     "\r\nArquivos não assinados:\r\na-MDFe.xml: -1  Erro durante assinatura da NFe"});
  EXPECT_EQ(ReadFile(folder_.Path() / "a-MDFe.xml"), SmallMDFe("MDFe1"));

  const fs::path reply = folder_.Put(
      "resposta.xml",
      "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
      "<verAplic>SVRS</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><infRec>"
      "<nRec>351000000012345</nRec><dhRecbto>2026-12-16T10:00:00-03:00</dhRecbto><tMed>3</tMed></infRec>"
      "</retEnviMDFe>");
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(2);
  editor::testsupport::AnswerFileDialog(qt::kOpenDialogName, reply);
  Find<QPushButton>("Button3").click();
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_EQ(Find<QPlainTextEdit>(kLogMemo).toPlainText().toStdString(), Lines().loaded);
  EXPECT_TRUE(Find<QPlainTextEdit>(kBrowser).toPlainText().contains("<cStat>103</cStat>"));
  EXPECT_EQ(Cell(kResponseGrid, 4), "103");
  EXPECT_EQ(Cell(kReceiptGrid, 2), "3");

  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(2);
  Find<QPushButton>("Button4").click();
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 1);
  EXPECT_EQ(Cell(kResponseGrid, 4), "0");
  EXPECT_EQ(Cell(kBatchGrid, 1), "0");
  Find<QTableView>(kBatchGrid).model()->setData(Find<QTableView>(kBatchGrid).model()->index(1, 1), "7");
  Find<QPushButton>("Button14").click();
  EXPECT_EQ(Cell(kBatchGrid, 1), "0");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"-env-lote.xml", "a-MDFe.xml", "b-MDFe.xml", "resposta.xml"}));
}

// What a progress bar showed each time it was drawn: "ocupada" for the busy
// bar, else "position/maximum"; a state drawn again is noted once.
class DrawnStates final : public QObject {
public:
  explicit DrawnStates(QProgressBar& bar) : bar_(bar) { bar.installEventFilter(this); }
  ~DrawnStates() override { bar_.removeEventFilter(this); }
  const std::vector<std::string>& States() const { return states_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &bar_ && event->type() == QEvent::Paint) {
      const std::string state = bar_.minimum() == 0 && bar_.maximum() == 0
                                    ? "ocupada"
                                    : std::to_string(bar_.value()) + "/" + std::to_string(bar_.maximum());
      if (states_.empty() || states_.back() != state) states_.push_back(state);
    }
    return false;
  }

private:
  QProgressBar& bar_;
  std::vector<std::string> states_;
};

// The signing holds the event loop, so the bar is drawn at once, while the
// action runs: busy while each document is signed, the count after it. The
// window while the second one is signed is kept as a picture under
// build/pages to be looked at.
TEST_F(CravenolWindowTest, TheBarIsDrawnBusyWhileEachDocumentIsSigned) {
  SelectAll();
  // As a user's window is before the click: on the screen, drawn.
  for (int i = 0; i < 200 && !window_->windowHandle()->isExposed(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(window_->windowHandle()->isExposed());
  QCoreApplication::processEvents();
  auto& bar = Find<QProgressBar>(kProgressBar);
  const DrawnStates drawn(bar);
  std::vector<std::string> lastDrawnWhileSigning;
  for (int i = 0; i < 2; ++i)
    signer_.Then([&, i](const std::vector<std::string>& lines) {
      lastDrawnWhileSigning.push_back(drawn.States().empty() ? "" : drawn.States().back());
      if (i == 1) {
        fs::create_directories(CRAVENOL_PAGES_DIR);
        window_->grab().save(QString::fromUtf8(CRAVENOL_PAGES_DIR "/cravenol-assinando.png"));
      }
      return FakeSigned(lines);
    });
  ClickAndRead("Button61", 1);
  EXPECT_EQ(lastDrawnWhileSigning, (std::vector<std::string>{"ocupada", "ocupada"}));
  EXPECT_EQ(drawn.States(), (std::vector<std::string>{"0/2", "ocupada", "1/2", "ocupada", "2/2"}));
  EXPECT_EQ(bar.value(), 2);
}

// A refusal through the window: nothing is signed, nothing written; the box
// (its two lines apart at the carriage return) is kept as a picture under
// build/pages to be looked at.
TEST_F(CravenolWindowTest, ANameOutsideTheFolderIsRefusedInAMessageBox) {
  SelectAll();
  form_.GridByName(kBatchGrid).SetValue(u"idLote", u"123/");
  std::string text;
  editor::testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                                  [&](QWidget& w) {
                                    fs::create_directories(CRAVENOL_PAGES_DIR);
                                    w.grab().save(QString::fromUtf8(CRAVENOL_PAGES_DIR "/cravenol-mensagem.png"));
                                    text = static_cast<QMessageBox&>(w).text().toStdString();
                                    static_cast<QMessageBox&>(w).accept();
                                  });
  Find<QPushButton>("Button61").click();
  EXPECT_EQ(text, kBadBatchFileName);
  EXPECT_TRUE(signer_.Documents().empty());
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a-MDFe.xml", "b-MDFe.xml"}));
}

// A batch of several documents through the window: the summary's second
// line says the authority takes one, and the list then shows the batch
// beside the documents, still selected. Both are kept as pictures under
// build/pages to be looked at.
TEST_F(CravenolWindowTest, ABatchOfSeveralIsShownInTheListAndSaysTheAuthorityTakesOne) {
  SelectAll();
  std::string text;
  editor::testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                                  [&](QWidget& w) {
                                    fs::create_directories(CRAVENOL_PAGES_DIR);
                                    w.grab().save(QString::fromUtf8(CRAVENOL_PAGES_DIR "/cravenol-lote-de-varios.png"));
                                    text = static_cast<QMessageBox&>(w).text().toStdString();
                                    static_cast<QMessageBox&>(w).accept();
                                  });
  Find<QPushButton>("Button5").click();
  EXPECT_EQ(text, "Geração do Lote Concluída\r\nO schema 3.00 publicado aceita um só MDF-e por lote: a SEFAZ recusa "
                  "este lote de 2 MDF-e\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00");
  window_->grab().save(QString::fromUtf8(CRAVENOL_PAGES_DIR "/cravenol-lista-com-lote.png"));
  auto& list = Find<QListWidget>(kFileList);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "-env-lote.xml");
  EXPECT_EQ(list.selectedItems().size(), 2);
}

}  // namespace
}  // namespace mdfe::editor::cravenol

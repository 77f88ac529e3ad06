// The real MDF-e editor window, offscreen: buttons clicked, grids and log read
// back from the widgets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <memory>

#include "editor/selvarin/selvarin_link.h"
#include "editor/orquelin/tests/orquelin_test_support.h"
#include "editor/orquelin/tform1.h"
#include "editor/template/testing/offscreen_window_test.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "platform/files/files.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;

class OrquelinWindowTest : public editor::testing::OffscreenWindowTest {
protected:
  void SetUp() override { ShowWindow(form_); }

  QString Cell(const char* grid, int row) {
    QAbstractItemModel* m = Find<QTableView>(grid).model();
    return m->index(row, 1).data().toString();
  }
  QString LastLogLine() { return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back(); }

  testing::TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(testing::TestNow())};
  TForm1 form_{SelvarinKeyFunctions()};
};

TEST_F(OrquelinWindowTest, TheWindowShowsThePagesButtonsAndDefaultGrids) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.currentIndex(), 1);
  EXPECT_EQ(pages.tabText(1), "MDFe");
  for (const auto& [name, caption] : {std::pair{"Button10", "1. Novo"}, {"Button12", "Abrir"}, {"Button11", "2. Salvar"},
                                      {"Button14", "Limpar Campos"}, {"Button7", "Gerar chave"}})
    EXPECT_EQ(Find<QPushButton>(name).text(), QString::fromUtf8(caption));
  EXPECT_EQ(window_->findChildren<QTableView*>().size(), 38);
  EXPECT_EQ(Cell("ValueListEditor3", 0), "29");
  EXPECT_EQ(Cell("ValueListEditor3", 10), "12/04/2016 18:00:00");
}

TEST_F(OrquelinWindowTest, KeyNewSaveOpenAndClearThroughTheButtons) {
  Find<QPushButton>("Button7").click();
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "2916041122233300190058000123456789112345678");
  EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "1");
  EXPECT_EQ(Cell("ValueListEditor2", 1), "MDFe29160411222333001900580001234567891123456781");

  Find<QPushButton>("Button10").click();
  EXPECT_TRUE(LastLogLine().startsWith("14/12/2026 15:30:45 - Cancelamento de MDF-e Gerado com Sucesso!"));
  EXPECT_EQ(Cell("ValueListEditor28", 2), "33 produto altamente inflamavel");
  EXPECT_TRUE(Cell("ValueListEditor35", 0).startsWith("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe="));
  EXPECT_TRUE(fs::exists(home_.Path() / "ModalRodoviario.xml"));

  const fs::path saved = home_.Path() / "janela-MDFe.xml";
  std::string proposed;
  editor::testing::AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  Find<QPushButton>("Button11").click();
  EXPECT_EQ(proposed, "1412segunda-feira153045-MDFe.xml");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_TRUE(Find<QPlainTextEdit>(kBrowser).toPlainText().contains("    <ide>\n      <cUF>29</cUF>"));
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText().toStdString(), platform::ReadWholeFile(saved));
  EXPECT_TRUE(LastLogLine().endsWith("janela-MDFe.xml) salvo com sucesso!"));

  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(1);
  Find<QPushButton>("Button14").click();
  EXPECT_EQ(Cell("ValueListEditor3", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor36", 1), "0");
  EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "1");

  editor::testing::AnswerFileDialog(qt::kOpenDialogName, saved);
  Find<QPushButton>("Button12").click();
  EXPECT_EQ(LastLogLine(), "14/12/2026 15:30:45 - Arquivo de Cancelamento de MDF-e carregado com sucesso!");
  EXPECT_EQ(Cell("ValueListEditor3", 0), "29");
  EXPECT_EQ(Cell("ValueListEditor3", 10), "2016-04-12T18:00:00-03:00");
  EXPECT_EQ(Cell("ValueListEditor3", 3), "1");  // TpTransp, read back like every cell "1. Novo" writes from
}

TEST_F(OrquelinWindowTest, AKeyErrorShowsTheLibrarysTextAndAMessageBox) {
  auto* grid = Find<QTableView>("ValueListEditor4").model();
  ASSERT_TRUE(grid->setData(grid->index(0, 1), "11222333001999"));
  std::string shown;
  editor::testing::AnswerMessageBox([&](const std::string& text) { shown = text; });
  Find<QPushButton>("Button7").click();
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), QString::fromUtf8("-6  ERRO: CNPJ Inválido!"));
  EXPECT_EQ(shown, "Falha inesperada na chamada de fncDVMDFe da Selvarin (8000FFFF)");
  EXPECT_TRUE(Find<QPlainTextEdit>(kLogMemo).toPlainText().isEmpty());
}

}  // namespace
}  // namespace mdfe::editor::orquelin

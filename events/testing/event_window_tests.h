// An event builder's real window, offscreen, as one typed suite: the
// buttons of its detail page in their order, then "1. Novo", the save
// button, "Limpar Campos" and "Abrir" clicked with the file dialogs answered,
// and the log read back from the log memo.
//
//   struct TolventaWindow {
//     using Form = tolventa::TForm1;
//     static constexpr const char* kTitle = "Evento de Cancelamento de MDF-e";
//     static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
//     static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button11", "Button12", "Button14"};
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Tolventa, EventWindowTest, TolventaWindow);
//
// Include this header in one source file of a test program.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <string>

#include "editor/template/testing/offscreen_window_test.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "events/testing/event_test_support.h"
#include "testsupport/files.h"

namespace mdfe::editor::events::testing {

template <class Window>
class EventWindowTest : public editor::testing::OffscreenWindowTest {
protected:
  void SetUp() override { ShowWindow(); }

  QString LastLogLine() { return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back(); }
  // The value column of the first row of the detail page's first grid.
  QString FirstCell() {
    QAbstractItemModel* model = Find<QTableView>(FirstGrid().c_str()).model();
    return model->index(0, 1).data().toString();
  }
  std::string FirstGrid() const { return form_.Grids().front().Name(); }

  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  typename Window::Form& form_ = Keep(std::make_unique<typename Window::Form>());
};

TYPED_TEST_SUITE_P(EventWindowTest);

TYPED_TEST_P(EventWindowTest, ButtonsStandInTheirOrder) {
  auto& pages = this->template Find<QTabWidget>(qt::kPagesName);
  EXPECT_EQ(pages.currentIndex(), 1);
  int left = -1;
  for (const char* name : TypeParam::kButtons) {
    const QPushButton& button = this->template Find<QPushButton>(name);
    const int x = button.mapTo(this->window_.get(), QPoint(0, 0)).x();
    EXPECT_GT(x, left) << name;
    left = x;
  }
}

TYPED_TEST_P(EventWindowTest, NewSaveClearAndOpenThroughTheButtons) {
  const TitleLines lines = LinesOf(TypeParam::kTitle);
  this->template Find<QPushButton>("Button10").click();
  EXPECT_EQ(this->LastLogLine().toStdString(), lines.built);
  const QString checked = this->FirstCell();  // what the cell check left in it

  const std::filesystem::path saved = this->home_.Path() / "janela.xml";
  std::string proposed;
  editor::testing::AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  this->template Find<QPushButton>("Button11").click();
  EXPECT_EQ(proposed, std::string("1412segunda-feira153045") + TypeParam::kSuffix);
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(this->template Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_EQ(this->template Find<QPlainTextEdit>(kTextMemo).toPlainText().toStdString(),
            mdfe::testsupport::ReadFile(saved));
  EXPECT_TRUE(this->LastLogLine().endsWith("janela.xml) salvo com sucesso!")) << this->LastLogLine().toStdString();

  this->template Find<QTabWidget>(qt::kPagesName).setCurrentIndex(1);
  this->template Find<QPushButton>("Button14").click();
  EXPECT_EQ(this->FirstCell(), "0");

  editor::testing::AnswerFileDialog(qt::kOpenDialogName, saved);
  this->template Find<QPushButton>("Button12").click();
  EXPECT_EQ(this->LastLogLine().toStdString(), lines.loaded);
  EXPECT_EQ(this->template Find<QTabWidget>(qt::kPagesName).currentIndex(), 0);
  EXPECT_EQ(this->FirstCell(), checked);
}

REGISTER_TYPED_TEST_SUITE_P(EventWindowTest, ButtonsStandInTheirOrder, NewSaveClearAndOpenThroughTheButtons);

}  // namespace mdfe::editor::events::testing

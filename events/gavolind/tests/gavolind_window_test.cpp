// Gavolind's real window, offscreen: the request page as every event
// builder's, and the response page's "Abrir" and "Limpar Campos".
#include "events/gavolind/tform1.h"

#include <array>

#include "events/testing/event_window_tests.h"

namespace mdfe::editor::gavolind {

struct GavolindWindow {
  using Form = TForm1;
  static constexpr const char* kTitle = "Evento MDFe";
  static constexpr const char* kSuffix = "-eventoMDFe.xml";
  static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button12", "Button11", "Button14"};
};

}  // namespace mdfe::editor::gavolind

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Gavolind, EventWindowTest, gavolind::GavolindWindow);
}

namespace mdfe::editor::gavolind {
namespace {

using events::testing::DataFolder;

class GavolindResponseWindowTest : public editor::testing::OffscreenWindowTest {
protected:
  void SetUp() override { ShowWindow(); }
  QString Cell(const char* grid, int row) {
    return Find<QTableView>(grid).model()->index(row, 1).data().toString();
  }

  events::testing::TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(events::testing::TestNow())};
  TForm1& form_ = Keep(std::make_unique<TForm1>());
};

TEST_F(GavolindResponseWindowTest, TheResponsePageOpensAResponseAndClears) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 3);
  pages.setCurrentIndex(2);
  EXPECT_LT(Find<QPushButton>("Button3").mapTo(window_.get(), QPoint(0, 0)).x(),
            Find<QPushButton>("Button4").mapTo(window_.get(), QPoint(0, 0)).x());
  editor::testing::AnswerFileDialog(qt::kOpenDialogName, DataFolder("gavolind") / "retEventoMDFe-registrado.xml");
  Find<QPushButton>("Button3").click();
  EXPECT_EQ(Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back().toStdString(),
            events::testing::LinesOf("Evento MDFe").loaded);
  EXPECT_EQ(pages.currentIndex(), 0);
  EXPECT_EQ(Cell("ValueListEditor4", 0), "3.00");
  EXPECT_EQ(Cell("ValueListEditor5", 4), "135");
  EXPECT_EQ(Cell("ValueListEditor5", 5), QString::fromUtf8("Evento registrado e vinculado à MDF-e"));

  pages.setCurrentIndex(2);
  Find<QPushButton>("Button4").click();
  EXPECT_EQ(pages.currentIndex(), 1);  // the template's clear shows the request page
  EXPECT_EQ(Cell("ValueListEditor5", 4), "0");
  EXPECT_EQ(Cell("ValueListEditor2", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::gavolind

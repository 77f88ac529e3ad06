// The printing program on a real screen of a fixed size, a private Xvfb
// display of 1280 x 1024: the print preview opens centred on 90% of the
// screen's available area with the page as wide as its view, and the
// message box of a failed print stays inside the screen whatever its cause
// holds. The preview is kept under build/pages/prindova/ to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "damdfe/prindova/tform1.h"
#include "editor/template/qt/editor_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/core/xvfb_display.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

class PrindovaScreenTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    display_ = std::make_unique<testcore::XvfbDisplay>(kScreenWidth, kScreenHeight);
    ::setenv("DISPLAY", display_->Name().c_str(), 1);
    // The private display has no session bus; Qt's search for one on the X
    // platform would leave a buffer of libdbus behind, which LeakSanitizer
    // reports against the test.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    static int argc = 3;
    static char name[] = "prindova_screen_test", option[] = "-platform", xcb[] = "xcb";
    static char* argv[] = {name, option, xcb, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() {
    app_.reset();
    display_.reset();
  }

  // Runs `look` on the first modal window the application shows, then closes it.
  static void WhenShown(std::function<void(QWidget&)> look) {
    QTimer::singleShot(50, [look] {
      QWidget* shown = QApplication::activeModalWidget();
      if (shown == nullptr) return WhenShown(look);
      look(*shown);
      shown->close();
    });
  }

private:
  static std::unique_ptr<testcore::XvfbDisplay> display_;
  static std::unique_ptr<QApplication> app_;
};

std::unique_ptr<testcore::XvfbDisplay> PrindovaScreenTest::display_;
std::unique_ptr<QApplication> PrindovaScreenTest::app_;

TEST_F(PrindovaScreenTest, ThePreviewOpensCentredOnNinetyPercentOfTheScreenWithThePageAsWideAsItsView) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(kScreenWidth, kScreenHeight));

  testsupport::PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", testsupport::LongestMDFe());
  QRect placed;
  QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
  bool shown = false;
  WhenShown([&](QWidget& window) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(&window);
    if (preview == nullptr) return;
    shown = true;
    placed = preview->geometry();
    if (auto* view = preview->findChild<QPrintPreviewWidget*>()) zoom = view->zoomMode();
    preview->grab().save(
        QString::fromStdString(platform::report::testsupport::KeptPage("prindova", "pre-visualizacao-tela.png").string()));
  });
  const std::u16string result = prcImprimeDAMDFE(
      xml, host.Logo(), u"",
      sv::Utf8ToU16(testsupport::longest::kProtocol), 0,
      platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PreviewOutput>()));
  EXPECT_EQ(sv::U16ToUtf8(result), "");
  ASSERT_TRUE(shown);
  EXPECT_NEAR(placed.width(), available.width() * 0.9, 1);
  EXPECT_NEAR(placed.height(), available.height() * 0.9, 1);
  EXPECT_NEAR(placed.center().x(), available.center().x(), 1);
  EXPECT_NEAR(placed.center().y(), available.center().y(), 1);
  EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
}

TEST_F(PrindovaScreenTest, TheMessageBoxOfAFailedPrintStaysInsideTheScreen) {
  // A cause holding a run of 250 characters without a blank: the name of a
  // logo that is no picture, which the cause quotes.
  testsupport::PrintHost host;
  const std::filesystem::path xml = host / "mdfe.xml", logo = host / (std::string(246, '7') + ".bmp");
  mdfe::testsupport::WriteFile(xml, testsupport::SampleMDFe());
  mdfe::testsupport::WriteFile(logo, "BM não é uma imagem");
  const std::unique_ptr<editor::EditorForm> form = editor::prindova::MakePrindovaForm();
  editor::qt::EditorWindow window(*form);
  window.show();

  auto isFileDialog = [](QWidget& w) { return w.objectName() == editor::qt::kOpenDialogName; };
  editor::testsupport::WhenModalShown(isFileDialog,
                                  [&](QWidget& w) { editor::testsupport::AcceptWith(static_cast<QFileDialog&>(w), xml); });
  window.findChild<QPushButton*>("Button1")->click();
  editor::testsupport::WhenModalShown(isFileDialog,
                                  [&](QWidget& w) { editor::testsupport::AcceptWith(static_cast<QFileDialog&>(w), logo); });
  window.findChild<QPushButton*>("Button2")->click();

  QRect box;
  std::string text;
  int widestPiece = 0, labelWidth = 0;
  editor::testsupport::WhenModalShown([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                                  [&](QWidget& shown) {
                                    box = shown.frameGeometry();
                                    // Every piece between two places where a line may break fits the text's width.
                                    auto* label = shown.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                                    if (label == nullptr) return;
                                    labelWidth = label->contentsRect().width();
                                    const QFontMetrics metrics(label->font());
                                    static const QRegularExpression breaks(QStringLiteral("[\\s/\\x{200B}-]"));
                                    for (const QString& piece : label->text().split(breaks))
                                      widestPiece = std::max(widestPiece, metrics.horizontalAdvance(piece));
                                    text = static_cast<QMessageBox&>(shown).text().remove(QChar(0x200B)).toStdString();
                                    shown.grab().save(QString::fromStdString(
                                        platform::report::testsupport::KeptPage("prindova", "mensagem-longa.png").string()));
                                    shown.close();
                                  });
  window.findChild<QPushButton*>("Button4")->click();
  EXPECT_NE(text.find(std::string(246, '7')), std::string::npos) << text;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width() << " x " << box.height();
  EXPECT_GT(labelWidth, 0);
  EXPECT_LE(widestPiece, labelWidth) << "a piece of the text is cut off at the box's edge";
}

}  // namespace
}  // namespace mdfe::damdfe

// "5. Imprimir DAMDFE" opens the print preview: a user who closes it without
// printing gets the empty result of a print, not an error. The preview of the
// real layout is kept under build/pages/damdfe/ to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testing/render_peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace fs = std::filesystem;

class DamdfePreviewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int argc = 3;
    static char name[] = "mdfe_prindova_preview_test", option[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, option, offscreen, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }

private:
  static std::unique_ptr<QApplication> app_;
};

std::unique_ptr<QApplication> DamdfePreviewTest::app_;

TEST_F(DamdfePreviewTest, ClosingThePreviewWithoutPrintingGivesTheEmptyResult) {
  testing::PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", testing::SampleMDFe());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) return;
    shown = true;
    preview->resize(900, 1150);
    preview->grab().save(
        QString::fromStdString(platform::report::testing::KeptPage("damdfe", "preview-retrato.png").string()));
    preview->reject();
  });
  const std::u16string result = prcImprimeDAMDFE(
      xml, sv::Utf8ToU16((testing::SourceDir() / "examples" / "data" / "logo-exemplo.bmp").string()),
      u"", u"135250000012345", 0,
      platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PreviewOutput>()));
  EXPECT_EQ(sv::U16ToUtf8(result), "");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace mdfe::damdfe

// The picker in a host that is a Qt application: the dialog port shows it as
// a Qt dialog on the host's thread. Driven with real clicks, offscreen, and
// saved as a picture for review: <build>/platform/certpicker/picker-offscreen.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>

#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/qt/dialog_test_driver.h"
#include "platform/certpicker/default_certificate_file.h"
#include "platform/certpicker/sel_win_cert_form.h"
#include "platform/certpicker/testsupport/test_store.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;

TEST(PickerQt, ShownAsAQtDialogAndDrivenByTheUser) {
  TestStore store;
  store.PutStandardRows();
  platform::ScopedDialogComponentsFolder components(MDFE_DIALOG_COMPONENTS_DIR);
  const auto port = platform::DialogPortForThisCall();
  ASSERT_EQ(port->Backend(), platform::DialogBackend::Qt);

  const std::filesystem::path png = MDFE_PICKER_SCREENSHOT;
  std::filesystem::remove(png);
  QStringList headers;
  QStringList narrow;  // columns too narrow for their caption or a value
  bool allInSight = false;
  int rows = -1;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    poll.stop();
    if (auto* list = dialog->findChild<QTreeWidget*>(platform::qt::kChooserListName)) {
      rows = list->topLevelItemCount();
      // A cell's text needs its advance and the item's margin on each side.
      const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
      for (int i = 0; i < list->columnCount(); ++i) {
        headers << list->headerItem()->text(i);
        const int width = list->header()->sectionSize(i);
        bool fits = width >= list->header()->sectionSizeHint(i);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
          fits = fits && width >= list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(i)) + margins;
        if (!fits) narrow << list->headerItem()->text(i);
      }
      allInSight = list->header()->length() <= list->viewport()->width();
    }
    platform::qt::test::RunScript(*dialog, "select:1,check,screenshot:" + png.string() + ",ok");
  });
  poll.start(10);

  auto picker = std::make_unique<TfrmSelWinCert>(port);
  EXPECT_EQ(picker->ShowModal(), TModalResult::OK);
  EXPECT_EQ(picker->ItemIndex(), kRowB);
  EXPECT_EQ(picker->Certificate(), picker->Storage().Certificates(kRowB));
  picker.reset();
  EXPECT_EQ(ReadFile(DefaultCertificateFile::Path()), "1\r\n");

  EXPECT_EQ(rows, 3);
  EXPECT_EQ(headers, (QStringList{"Certificado ID", "Empresa Certificada", "Empresa Certificadora",
                                  QString::fromUtf8("Válido De"), QString::fromUtf8("Válido Até"),
                                  "Chave Privada"}));
  EXPECT_TRUE(narrow.isEmpty()) << narrow.join(", ").toStdString();
  EXPECT_TRUE(allInSight);
  EXPECT_EQ(ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace mdfe::platform

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

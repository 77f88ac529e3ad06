// The picker in a host that is a Qt application: the dialog port shows it as
// a Qt dialog on the host's thread. Driven with real clicks, offscreen on the
// screens clerks have (1024x768 and 1366x768), and saved as pictures for
// review: <build>/platform/certpicker/picker-offscreen*.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/qt/dialog_test_driver.h"
#include "platform/certpicker/default_certificate_file.h"
#include "platform/certpicker/sel_win_cert_form.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "testsupport/core/offscreen_screens.h"
#include "testsupport/pki.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;
using testcore::kPanelHeight;
using testcore::kTitleBarHeight;

QScreen& Screen(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QString::fromLatin1(name)) return *screen;
  throw std::runtime_error(std::string("no screen ") + name);
}

// Shows the picker on `screen` (the mouse pointer on it, as a library call
// in a Qt host opens it where the user is), hands the dialog to `inspect`
// once it is up and then runs `script` on it; answers the picker's result.
TModalResult ShowPicker(QScreen& screen, const std::function<void(QWidget& dialog)>& inspect, const std::string& script,
                        std::unique_ptr<TfrmSelWinCert>* kept = nullptr) {
  QCursor::setPos(screen.geometry().center());
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    poll.stop();
    inspect(*dialog);
    platform::qt::test::RunScript(*dialog, script);
  });
  poll.start(10);
  auto picker = std::make_unique<TfrmSelWinCert>(platform::DialogPortForThisCall());
  const TModalResult result = picker->ShowModal();
  if (kept) *kept = std::move(picker);
  return result;
}

// The whole of `widget` on `area`.
::testing::AssertionResult OnArea(const QWidget& widget, const QRect& area) {
  const QRect global(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  if (area.contains(global)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << widget.objectName().toStdString() << " at " << global.x() << ","
                                       << global.y() << " " << global.width() << "x" << global.height()
                                       << " lies outside " << area.width() << "x" << area.height();
}

TEST(PickerQt, ShownAsAQtDialogAndDrivenByTheUser) {
  TestStore store;
  store.PutStandardRows();
  platform::ScopedDialogComponentsFolder components(MDFE_DIALOG_COMPONENTS_DIR);
  ASSERT_EQ(platform::DialogPortForThisCall()->Backend(), platform::DialogBackend::Qt);

  const std::filesystem::path png = MDFE_PICKER_SCREENSHOT;
  std::filesystem::remove(png);
  QStringList headers;
  QStringList narrow;  // columns too narrow for their caption or a value
  QStringList cutWithoutTooltip;
  bool allInSight = false;
  int rows = -1;
  std::unique_ptr<TfrmSelWinCert> picker;
  const TModalResult result = ShowPicker(
      Screen("tela1366"),
      [&](QWidget& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(platform::qt::kChooserListName);
        if (!list) return;
        rows = list->topLevelItemCount();
        // A cell's text needs its advance and the item's margin on each side.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int i = 0; i < list->columnCount(); ++i) {
          headers << list->headerItem()->text(i);
          const int width = list->header()->sectionSize(i);
          bool fits = width >= list->header()->sectionSizeHint(i);
          for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *list->topLevelItem(row);
            if (width >= list->fontMetrics().horizontalAdvance(item.text(i)) + margins) continue;
            // Only the serial is cut short, in its middle, and shown whole in its tooltip.
            if (i == 0 && item.toolTip(i) == item.text(i)) continue;
            fits = false;
            if (item.toolTip(i) != item.text(i)) cutWithoutTooltip << item.text(i);
          }
          if (!fits) narrow << list->headerItem()->text(i);
        }
        allInSight = list->header()->length() <= list->viewport()->width();
      },
      "select:1,check,screenshot:" + png.string() + ",ok", &picker);
  EXPECT_EQ(result, TModalResult::OK);
  EXPECT_EQ(picker->ItemIndex(), kRowB);
  EXPECT_EQ(picker->Certificate(), picker->Storage().Certificates(kRowB));
  picker.reset();
  EXPECT_EQ(ReadFile(DefaultCertificateFile::Path()), "1\r\n");

  EXPECT_EQ(rows, 3);
  EXPECT_EQ(headers, (QStringList{"Certificado ID", "Empresa Certificada", "Empresa Certificadora",
                                  QString::fromUtf8("Válido De"), QString::fromUtf8("Válido Até"),
                                  "Chave Privada"}));
  EXPECT_TRUE(narrow.isEmpty()) << narrow.join(", ").toStdString();
  EXPECT_TRUE(cutWithoutTooltip.isEmpty()) << cutWithoutTooltip.join(", ").toStdString();
  EXPECT_TRUE(allInSight);  // on a 1366 px screen every column is in sight
  EXPECT_EQ(ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Three certificates, one with a 20-octet serial and a holder name of 60
// characters: on each screen the picker, its frame and its title bar lie
// inside the screen less the desktop's panel, OK and Cancelar with it; the
// serial is cut in its middle and whole in its tooltip, and on the 1024 px
// screen the list scrolls sideways.
TEST(PickerQt, NeverGrowsPastTheScreenWithALongSerialAndHolder) {
  TestStore store;
  const Material& m = Certificates();
  store.Put("a.pem", m.certA + m.keyA);
  store.Put("b.pem", m.certB + m.keyB);
  const std::string holder = "TRANSPORTADORA DE CARGAS PESADAS DO INTERIOR PAULISTA LTDA 1";
  ASSERT_EQ(holder.size(), 60u);
  const std::string serial = "5E3A910C44D2A8B7F0E1C3D5A7B9C1E3F5A7B9C1";  // 20 octets
  mdfe::testsupport::PkiBuilder pki("picker-long-");
  const auto longOne = pki.SelfSigned({.name = "longo", .subject = "/CN=" + holder, .serial = serial});
  store.Put("c.pem", longOne.certificatePem + longOne.keyPem);
  platform::ScopedDialogComponentsFolder components(MDFE_DIALOG_COMPONENTS_DIR);

  for (const testcore::TestScreen& clerks : testcore::ClerksScreens()) {
    SCOPED_TRACE(clerks.name);
    QScreen& screen = Screen(clerks.name.c_str());
    // The offscreen screen has no panel: the test takes it off the top.
    const QRect usable = screen.availableGeometry().adjusted(0, kPanelHeight, 0, 0);
    bool inspected = false;
    const TModalResult result = ShowPicker(
        screen,
        [&](QWidget& dialog) {
          inspected = true;
          EXPECT_EQ(dialog.screen(), &screen);
          EXPECT_LE(dialog.minimumSizeHint().width(), usable.width());
          EXPECT_LE(dialog.minimumSizeHint().height() + kTitleBarHeight, usable.height());
          EXPECT_LE(dialog.width(), usable.width());
          EXPECT_LE(dialog.height() + kTitleBarHeight, usable.height());
          // Placed as a window manager would show it: below the panel, under its title bar.
          dialog.move(dialog.x(), std::max(dialog.y(), usable.y() + kTitleBarHeight));
          QCoreApplication::processEvents();
          EXPECT_TRUE(OnArea(dialog, usable));
          for (const char* name : {platform::qt::kChooserOkName, platform::qt::kChooserCancelName}) {
            auto* button = dialog.findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(OnArea(*button, usable));
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name;
          }
          auto* list = dialog.findChild<QTreeWidget*>(platform::qt::kChooserListName);
          ASSERT_NE(list, nullptr);
          const QTreeWidgetItem& item = *list->topLevelItem(2);
          const QString whole = QString::fromLatin1("5E 3A 91 0C 44 D2 A8 B7 F0 E1 C3 D5 A7 B9 C1 E3 F5 A7 B9 C1");
          EXPECT_EQ(item.text(0), whole);
          EXPECT_EQ(item.toolTip(0), whole);
          EXPECT_LT(list->header()->sectionSize(0), list->fontMetrics().horizontalAdvance(whole));
          EXPECT_EQ(item.text(1).toStdString(), holder);
          EXPECT_GE(list->header()->sectionSize(1), list->fontMetrics().horizontalAdvance(item.text(1)));
          if (clerks.width == 1024) {
            EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);  // the list scrolls sideways
          }
          std::filesystem::path picture = MDFE_PICKER_SCREENSHOT;
          picture.replace_filename(picture.stem().string() + "-" + clerks.name + ".png");
          dialog.grab().save(QString::fromStdString(picture.string()));
        },
        "cancel");
    EXPECT_TRUE(inspected);
    EXPECT_EQ(result, TModalResult::Cancel);
  }
}

}  // namespace
}  // namespace mdfe::platform

int main(int argc, char** argv) {
  const std::string platform = mdfe::testcore::OffscreenPlatformWith(mdfe::testcore::ClerksScreens());
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

// A Qt host calling the library: the picker of this library is a Qt dialog
// on the host's thread, driven with real clicks, offscreen, and saved for
// review as <build>/transmission/library/tests/pondaviz-picker-offscreen.png.
// While it is open the host's event loop runs, and a call it makes into the
// library then is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>

#include "call_fixture.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/qt/dialog_test_driver.h"
#include "pondaviz.h"
#include "testsupport/files.h"

namespace mdfe::transmission {
namespace {

using namespace testsupport;
using platform::testsupport::Certificates;

const char* const kMessage = "<consStatServMDFe versao=\"3.00\"/>";

TEST(PondavizQtHost, ThePickerIsAQtDialogAndACallFromItsEventLoopIsRefused) {
  LoopbackAuthorizer authorizer;
  authorizer.StartProxy();
  const platform::ScopedDialogComponentsFolder components(MDFE_DIALOG_COMPONENTS_DIR);
  const std::filesystem::path png = PONDAVIZ_PICKER_SCREENSHOT;
  std::filesystem::remove(png);

  QStringList headers, keys;
  std::string nested;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    poll.stop();
    nested = fncMDFeConsulta(kMessage, 35, 2, "3.00", 0, 0);
    if (auto* list = dialog->findChild<QTreeWidget*>(platform::qt::kChooserListName)) {
      for (int i = 0; i < list->columnCount(); ++i) headers << list->headerItem()->text(i);
      for (int i = 0; i < list->topLevelItemCount(); ++i) keys << list->topLevelItem(i)->text(5);
    }
    platform::qt::test::RunScript(*dialog, "select:1,screenshot:" + png.string() + ",ok");
  });
  poll.start(10);

  EXPECT_EQ(std::string(fncMDFeStatusServico(kMessage, 35, 2, "3.00", 0, 0)),
            std::string(kReplyDeclaration) + ResultElement(TService::MDFeStatusServico));
  EXPECT_EQ(nested, PONDAVIZ_CALL_RUNNING);
  EXPECT_EQ(headers, (QStringList{"Certificado ID", "Empresa Certificada", "Empresa Certificadora", "Válidade De",
                                  "Válido Até", "Chave Privada"}));
  EXPECT_EQ(keys, (QStringList{"Yes", "Yes", "No"}));
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  EXPECT_EQ(authorizer.Server().Received()[0].clientCertificateDer, Certificates().certBDer);
  EXPECT_EQ(mdfe::testsupport::ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace mdfe::transmission

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

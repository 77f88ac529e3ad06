// A host that is itself a Qt application: the port finds the running
// QApplication without linking Qt, loads the dialog module and shows the
// dialogs in-process, modal on the host's thread; other threads do not get it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <thread>

#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/qt/dialog_test_driver.h"
#include "testsupport/scoped_environment.h"

namespace mdfe::platform {
namespace {

using testsupport::ScopedEnvironment;

ChooserRequest Picker() {
  ChooserRequest c;
  c.caption = "Selecione um Certificado...";
  c.pageCaption = "Lista de Certificados";
  c.columns = {{"Certificado ID", 92}, {"Chave Privada", 82}};
  c.rows = {{"01", "Sim"}, {"02", "Não"}, {"03", "Sim"}};
  c.checkCaption = "Usar este certificado como padrão e não perguntar novamente";
  return c;
}

class QtHost : public ::testing::Test {
protected:
  // Waits for the modal dialog the next call opens, then drives it.
  void DriveNextDialog(const std::string& script) {
    poll_.disconnect();
    QObject::connect(&poll_, &QTimer::timeout, [this, script] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        poll_.stop();
        qt::test::RunScript(*dialog, script);
      }
    });
    poll_.start(10);
  }

  ScopedDialogComponentsFolder components_{MDFE_DIALOG_COMPONENTS_DIR};
  QTimer poll_;
};

TEST_F(QtHost, DialogsRunInProcessOnTheApplicationThread) {
  EXPECT_TRUE(CurrentDialogSituation().qtHostOnThisThread);
  const auto port = DialogPortForThisCall();
  ASSERT_EQ(port->Backend(), DialogBackend::Qt);

  DriveNextDialog("doubleclick:1");
  EXPECT_EQ(port->Choose(Picker()), (ChooserAnswer{true, 1, false}));
  DriveNextDialog("select:2,check,cancel");
  EXPECT_EQ(port->Choose(Picker()), (ChooserAnswer{false, 2, true}));

  ::testing::internal::CaptureStderr();
  DriveNextDialog("ok");
  port->ShowMessage({MessageKind::Error, "Error: bad document", ""});
  // Shown as a dialog: the headless line never appeared.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("bad document"), std::string::npos);
}

TEST_F(QtHost, OtherThreadsFallBackToTheHelperOrHeadless) {
  ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
  DialogBackend seen = DialogBackend::Qt;
  {
    ScopedEnvironment display("DISPLAY", std::nullopt);
    std::thread([&] { seen = DialogPortForThisCall()->Backend(); }).join();
    EXPECT_EQ(seen, DialogBackend::Headless);
  }
  ScopedEnvironment display("DISPLAY", ":0");
  std::thread([&] { seen = DialogPortForThisCall()->Backend(); }).join();
  EXPECT_EQ(seen, DialogBackend::Helper);
}

}  // namespace
}  // namespace mdfe::platform

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

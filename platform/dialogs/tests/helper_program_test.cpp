// The mdfe-dialog helper driven end to end under the offscreen platform: the
// test build of the helper clicks through the real widgets as told by
// MDFE_DIALOG_TEST_SCRIPT.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "platform/dialogs/helper_dialogs.h"
#include "testsupport/files.h"
#include "testsupport/scoped_environment.h"

namespace mdfe::platform {
namespace {

using testsupport::ScopedEnvironment;

ChooserRequest Picker() {
  ChooserRequest c;
  c.caption = "Selecione um Certificado...";
  c.pageCaption = "Lista de Certificados";
  c.columns = {{"Certificado ID", 92},          {"Empresa Certificada", 166}, {"Empresa Certificadora", 162},
               {"V\xC3\xA1lido De", 80},        {"V\xC3\xA1lido At\xC3\xA9", 80}, {"Chave Privada", 82}};
  c.rows = {
      {"0A 1F C3", "TRANSPORTES EXEMPLO LTDA:12345678000195", "AC EXEMPLO RFB v5", "01/02/2026 10:00:00",
       "01/02/2027 10:00:00", "Sim"},
      {"00 8F 01", "Jo\xC3\xA3o da Silva", "AC Teste", "15/12/2026", "31/12/2049 23:59:59", "N\xC3\xA3o"},
      {"7E", "linha\ncom quebra $(id) <b>negrito</b>", "", "01/01/2020", "01/01/2021", "Sim"},
  };
  c.checkCaption = "Usar este certificado como padr\xC3\xA3o e n\xC3\xA3o perguntar novamente";
  c.checkHint =
      "Quando marcada esta op\xC3\xA7\xC3\xA3o armazena o certificado selecionado em um arquivo chamado "
      "DefCertificado.res; Basta excluir o arquivo para que o sistema volte a solicitar a sele\xC3\xA7\xC3\xA3o do "
      "certificado.";
  return c;
}

class HelperProgram : public ::testing::Test {
protected:
  static ChooserAnswer Choose(const char* script) {
    ScopedEnvironment scripted("MDFE_DIALOG_TEST_SCRIPT", script);
    return HelperDialogPort(MDFE_DIALOG_TEST_HELPER).Choose(Picker());
  }
  ScopedEnvironment platform_{"QT_QPA_PLATFORM", "offscreen"};
  ScopedEnvironment script_{"MDFE_DIALOG_TEST_SCRIPT", std::nullopt};
};

TEST_F(HelperProgram, ChooserAnswersWhatTheUserDid) {
  struct Case {
    const char* script;
    ChooserAnswer expected;
  };
  for (const Case& c : {
           Case{"select:1,check,ok", {true, 1, true}},
           Case{"doubleclick:2", {true, 2, false}},  // a double-click on a row is OK
           Case{"select:0,check,cancel", {false, 0, true}},
           Case{"cancel", {false, -1, false}},
           Case{"ok", {true, -1, false}},  // OK without a selection confirms nothing
       })
    EXPECT_EQ(Choose(c.script), c.expected) << c.script;
}

TEST_F(HelperProgram, MessageBoxIsShownAndClosed) {
  ScopedEnvironment scripted("MDFE_DIALOG_TEST_SCRIPT", "ok");
  ::testing::internal::CaptureStderr();
  HelperDialogPort(MDFE_DIALOG_TEST_HELPER)
      .ShowMessage({MessageKind::Warning,
                    "ATEN\xC3\x87\xC3\x83O: O certificado selecionado expira em 3. Verifique a data de validade.",
                    "Selvarin"});
  // The headless fallback would have written the message to standard error.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("ATEN"), std::string::npos);
}

TEST_F(HelperProgram, AHelperThatCannotReachADisplayFallsBackToCancel) {
  ScopedEnvironment xcb("QT_QPA_PLATFORM", "xcb");
  ScopedEnvironment display("DISPLAY", ":987");  // no such server: Qt aborts the helper
  rlimit saved{}, noCore{};
  getrlimit(RLIMIT_CORE, &saved);
  noCore.rlim_max = saved.rlim_max;
  setrlimit(RLIMIT_CORE, &noCore);  // the helper inherits it: no core file left behind
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Choose("select:1,ok"), ChooserAnswer{});
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Aviso: sem tela"), std::string::npos);
  setrlimit(RLIMIT_CORE, &saved);
}

// Renders the picker offscreen for review: <build>/platform/dialogs/chooser-offscreen.png.
TEST_F(HelperProgram, ChooserScreenshot) {
  const std::filesystem::path png = MDFE_DIALOG_SCREENSHOT;
  std::filesystem::remove(png);
  const std::string script = "select:0,check,screenshot:" + png.string() + ",cancel";
  Choose(script.c_str());
  EXPECT_EQ(mdfe::testsupport::ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace mdfe::platform

/*
 * Checks three dialog ports directly: the scripted port's queue and record, and the headless
 * port's single-line output to a sink or to standard error. It also checks the helper port's
 * process launch: any bytes pass both ways, and a helper that fails ends as a cancelled chooser
 * and a headless message.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dialogs/headless_dialogs.h"
#include "platform/dialogs/helper_dialogs.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace mdfe::platform {
namespace {

// One column and two rows, enough for each port to show or refuse a chooser.
ChooserRequest TwoRows() {
  ChooserRequest c;
  c.caption = "Selecione um Certificado...";
  c.columns = {{"Certificado ID", 92}};
  c.rows = {{"01"}, {"02"}};
  return c;
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryCall) {
  ScriptedDialogPort port;
  port.Answer({true, 1, true});
  port.Answer({false, -1, false});
  port.ShowMessage({MessageKind::Warning, "ATENÇÃO: expira em 3.", ""});
  EXPECT_EQ(port.Choose(TwoRows()), (ChooserAnswer{true, 1, true}));
  EXPECT_EQ(port.Choose(TwoRows()), (ChooserAnswer{false, -1, false}));
  // The queue is empty by now, so this throws; because Choose records only after taking an answer,
  // Calls ends with three entries, not four.
  EXPECT_THROW(port.Choose(TwoRows()), std::logic_error);

  ASSERT_EQ(port.Calls().size(), 3u);
  const auto& message = std::get<ScriptedDialogPort::MessageCall>(port.Calls()[0]);
  EXPECT_EQ(message.request.kind, MessageKind::Warning);
  const auto& chooser = std::get<ScriptedDialogPort::ChooserCall>(port.Calls()[1]);
  EXPECT_EQ(chooser.request.rows.size(), 2u);
  EXPECT_EQ(chooser.answer.row, 1);
  EXPECT_EQ(port.MessageTexts(), std::vector<std::string>{"ATENÇÃO: expira em 3."});
  EXPECT_EQ(port.UnusedAnswers(), 0u);
}

TEST(HeadlessDialogs, MessagesAreOneLineAndChoosersCancel) {
  std::vector<std::string> lines;
  HeadlessDialogPort port([&](std::string_view line) { lines.emplace_back(line); });
  // Carriage return, line feed and tab each become a blank, with "\r\n" giving just one. The
  // escape byte and the two-byte C1 character both become "?", as the expected line below shows.
  port.ShowMessage({MessageKind::Error, "Error: line one\r\nline two\nthree\ttab\x1b[31mred\xC2\x9B", "Selvarin"});
  port.ShowMessage({MessageKind::Information, "ok", "host"});
  // A headless chooser returns the default answer and still writes a line that starts with its
  // caption and "Aviso: sem tela".
  EXPECT_EQ(port.Choose(TwoRows()), ChooserAnswer{});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Selvarin: Erro: Error: line one line two three tab?[31mred?\n");
  EXPECT_EQ(lines[1], "host: Informação: ok\n");
  EXPECT_EQ(lines[2].rfind("Selecione um Certificado...: Aviso: sem tela", 0), 0u) << lines[2];
  // Each line's only newline is its last character, so no text can open a second line.
  for (const auto& line : lines) EXPECT_EQ(line.find('\n'), line.size() - 1);
}

TEST(HeadlessDialogs, WritesToStandardErrorWithTheProgramNameAsDefaultCaption) {
  ::testing::internal::CaptureStderr();
  HeadlessDialogPort().ShowMessage({MessageKind::Warning, "sem certificado", ""});
  // An empty caption falls back to DefaultCaption, which is this test program's name.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), DefaultCaption() + ": Aviso: sem certificado\n");
  EXPECT_EQ(DefaultCaption(), "mdfe_dialogs_test");
}

TEST(HelperProcess, RunsWithoutAShellAndPassesAnyBytes) {
  constexpr char kShellish[] = "line\n\0$(id);`id`|&>x";
  // A NUL, shell syntax and 300000 more bytes, far more than a pipe holds at once, so cat can echo
  // it all only if the port reads while it is still writing.
  const std::string bytes = std::string(kShellish, sizeof kShellish - 1) + std::string(300000, 'z');
  EXPECT_EQ(HelperDialogPort::Run("/bin/cat", bytes), bytes);  // a peer that echoes
  // A helper that exits with a failure gives no answer.
  EXPECT_FALSE(HelperDialogPort::Run("/bin/false", "x"));      // exit status 1
  EXPECT_FALSE(HelperDialogPort::Run("/nonexistent/mdfe-dialog", "x"));
  // A helper that never reads its request: the host sees a failure, not SIGPIPE.
  EXPECT_FALSE(HelperDialogPort::Run("/bin/true", std::string(1 << 22, 'x')));
  // A name with shell syntax is a file name like any other, never a command.
  EXPECT_FALSE(HelperDialogPort::Run("/bin/true; touch /tmp/mdfe-pwned", "x"));
  // Had a shell run the name, the touch would have created this file.
  EXPECT_FALSE(std::filesystem::exists("/tmp/mdfe-pwned"));
}

TEST(HelperProcess, AHelperWithoutAValidAnswerNeverChooses) {
  ::testing::internal::CaptureStderr();
  HelperDialogPort silent("/bin/true");
  // /bin/true exits with no output, which is no valid answer, so the chooser equals the default
  // answer and the message goes to standard error.
  EXPECT_EQ(silent.Choose(TwoRows()), ChooserAnswer{});
  silent.ShowMessage({MessageKind::Error, "falhou", "host"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Aviso: sem tela"), std::string::npos) << err;
  EXPECT_NE(err.find("host: Erro: falhou\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace mdfe::platform

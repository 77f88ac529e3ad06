// Which certificate a signing takes: the caller's index, the default file, or
// the user's choice.
#include "platform/certpicker/certificate_choice.h"

#include <gtest/gtest.h>

#include "platform/dialogs/scripted_dialogs.h"
#include "platform/certpicker/default_certificate_file.h"
#include "platform/certpicker/testsupport/test_store.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;

class CertificateChoiceTest : public ::testing::Test {
protected:
  void SetUp() override { store_.PutStandardRows(); }
  TestStore store_;
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
};

// Each case gets a fresh file state, port and picker over the standard rows. The chosen
// certificate is compared with what the storage gives for the expected row, so -1 checks the
// no-selection value.
TEST_F(CertificateChoiceTest, EveryWayToTheCertificate) {
  struct Case {
    const char* name;
    int index;
    const char* defaultFile;                         // nullptr: no file
    std::optional<platform::ChooserAnswer> answer;   // the dialog is shown only with an answer
    bool confirmed;
    int row;                                         // -1: no certificate
  };
  const Case cases[] = {
      {"index in range", kRowB, nullptr, std::nullopt, true, kRowB},
      {"index in range wins over the file", kRowA, "2\r\n", std::nullopt, true, kRowA},
      {"index out of range", 7, nullptr, std::nullopt, true, -1},
      {"negative index other than -1", -2, nullptr, std::nullopt, true, -1},
      {"default file", -1, "2\r\n", std::nullopt, true, kRowC},
      {"default file written by hand", -1, "1", std::nullopt, true, kRowB},
      {"default file behind the mark of a Windows editor", -1, "\xEF\xBB\xBF" "1\r\n", std::nullopt, true, kRowB},
      {"default file out of range", -1, "9\r\n", std::nullopt, true, -1},
      {"no default file: OK", -1, nullptr, platform::ChooserAnswer{true, kRowB, false}, true, kRowB},
      {"no default file: Cancel", -1, nullptr, platform::ChooserAnswer{false, kRowB, false}, false, kRowB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first so that no case sees the previous case's file.
    std::filesystem::remove(DefaultCertificateFile::Path());
    if (c.defaultFile) WriteFile(DefaultCertificateFile::Path(), c.defaultFile);
    // A new port for each case makes Calls() count only this case's messages and dialogs.
    port_ = std::make_shared<platform::ScriptedDialogPort>();
    if (c.answer) port_->Answer(*c.answer);
    TfrmSelWinCert picker(port_);
    EXPECT_EQ(ChooseCertificate(picker, c.index), c.confirmed);
    EXPECT_EQ(picker.Certificate(), picker.Storage().Certificates(c.row));
    // Only cases that show the dialog make exactly one call. The index and file paths put nothing
    // through the port, not even the expiry note, which goes to standard error.
    EXPECT_EQ(port_->Calls().size(), c.answer ? 1u : 0u);  // no dialog, no expiry warning otherwise
  }
}

// Every file that names no row must raise DefaultCertificateError with the exact Portuguese
// sentence, and nothing may reach the dialog port.
TEST_F(CertificateChoiceTest, DefaultFileThatNamesNoRowFails) {
  const std::string file = DefaultCertificateFile::Path().string();
  const std::string noRow = "O arquivo \"" + file +
                            "\" não indica uma linha da lista de certificados: a primeira linha deve ser o número da "
                            "linha, a partir de 0.";
  const std::string tooLarge = "O arquivo \"" + file + "\" foi recusado: grande demais (mais de 4 KiB).";
  // "dois", "0x1" and "1.5" are not whole numbers, and 99999999999 exceeds 32 bits. The mark alone
  // leaves an empty line. The last case puts a valid first line before 4096 spaces, making the
  // file larger than 4 KiB.
  const std::pair<std::string, std::string> cases[] = {
      {"", noRow},        {"\r\n", noRow},         {"dois\r\n", noRow},          {"0x1\r\n", noRow},
      {"1.5\r\n", noRow}, {"99999999999\r\n", noRow}, {"\xEF\xBB\xBF", noRow},
      {"1\r\n" + std::string(4096, ' '), tooLarge},
  };
  for (const auto& [text, message] : cases) {
    WriteFile(DefaultCertificateFile::Path(), text);
    TfrmSelWinCert picker(port_);
    std::string said;
    try {
      ChooseCertificate(picker, -1);
    } catch (const DefaultCertificateError& e) {
      said = e.what();
    }
    EXPECT_EQ(said, message) << text;
  }
  // port_ is never replaced in this test, so an empty call list shows that no failure produced a
  // message box or a dialog.
  EXPECT_TRUE(port_->Calls().empty());
}

}  // namespace
}  // namespace mdfe::platform

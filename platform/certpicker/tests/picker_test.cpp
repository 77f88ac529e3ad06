// The certificate picker over a store made at test time, every path driven
// through the scripted prompter.
#include "platform/certpicker/sel_win_cert_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/clock/clock.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/locale/ptbr_profile.h"
#include "platform/certpicker/certificate_expiry.h"
#include "platform/certpicker/default_certificate_file.h"
#include "platform/certpicker/testsupport/test_store.h"

namespace mdfe::platform {
namespace {

using platform::ChooserAnswer;
using platform::ScriptedDialogPort;
using namespace testsupport;

// TDateTime serials count days, so an hour is one 24th, and DaysBeforeEnd subtracts such fractions
// from NotAfter.
constexpr double kHour = 1.0 / 24;

// Each test starts with a store of the three standard rows and a scripted port. A picker records
// its messages on the port it was built with, so tests that loop replace port_ before calling
// Picker, giving each case an empty record.
class PickerTest : public ::testing::Test {
protected:
  void SetUp() override { store_.PutStandardRows(); }
  std::unique_ptr<TfrmSelWinCert> Picker(const PickerProfile& profile = kSigningPicker) {
    return std::make_unique<TfrmSelWinCert>(port_, profile);
  }
  // Fixes "now" at `days` before the end of validity of row `row`.
  std::unique_ptr<platform::ScopedClock> DaysBeforeEnd(const TfrmSelWinCert& picker, int row, double days) {
    // Now is set relative to the row's own NotAfter, so the cases hold whatever day the
    // certificates were made, and a negative count puts now past the end. Callers keep the
    // returned object alive across ShowModal so that the fixed time is in force.
    const sv::TDateTime end = const_cast<TfrmSelWinCert&>(picker).Storage().Certificates(row)->NotAfter();
    return std::make_unique<platform::ScopedClock>(
        std::make_shared<platform::FixedClock>(sv::TDateTime(end.Serial() - days)));
  }

  TestStore store_;
  std::shared_ptr<ScriptedDialogPort> port_ = std::make_shared<ScriptedDialogPort>();
};

TEST_F(PickerTest, ListsEveryCertificateWithTheDialogTexts) {
  const auto picker = Picker();
  const platform::ChooserRequest& c = picker->Content();
  EXPECT_EQ(c.caption, "Selecione um Certificado...");
  EXPECT_EQ(c.pageCaption, "Lista de Certificados");
  const std::vector<std::pair<std::string, int>> columns = {
      {"Certificado ID", 92}, {"Empresa Certificada", 166}, {"Empresa Certificadora", 162},
      {"Válido De", 80}, {"Válido Até", 80}, {"Chave Privada", 82}};
  ASSERT_EQ(c.columns.size(), columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(c.columns[i].caption, columns[i].first);
    EXPECT_EQ(c.columns[i].width, columns[i].second);
    // Only the serial is cut short (in its middle, whole in its tooltip).
    EXPECT_EQ(c.columns[i].widest > c.columns[i].width, i == 0) << c.columns[i].caption;
    if (i > 0) {
      EXPECT_EQ(c.columns[i].widest, 0) << c.columns[i].caption;
    }
  }
  EXPECT_EQ(c.okCaption, "&OK");
  EXPECT_EQ(c.cancelCaption, "&Cancelar");
  EXPECT_EQ(c.checkCaption, "Usar este certificado como padrão e não perguntar novamente");
  EXPECT_EQ(c.checkHint,
            "Quando marcada esta opção armazena o certificado selecionado em um arquivo chamado "
            "DefCertificado.res; Basta excluir o arquivo para que o sistema volte a solicitar a "
            "seleção do certificado.");

  ASSERT_EQ(c.rows.size(), 3u);
  // ID, holder (CN, else O, else nothing), issuer likewise, private key.
  struct Row {
    const char *id, *holder, *issuer, *key;
  };
  // C is made without a given serial, so its ID is left unchecked. A is self-signed, so its issuer
  // repeats its holder. C has neither CN nor O and so shows blanks in both, and its file carries
  // no key.
  const Row expected[] = {
      {"0A 1F C3", "TRANSPORTES EXEMPLO LTDA:11222333000181", "TRANSPORTES EXEMPLO LTDA:11222333000181", "Sim"},
      {"00 8F 01", "Organizacao Sem Nome Comum", "Autoridade Teste", "Sim"},
      {nullptr, "", "", "Não"},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& row = c.rows[static_cast<std::size_t>(i)];
    ASSERT_EQ(row.size(), 6u);
    if (expected[i].id) {
      EXPECT_EQ(row[TfrmSelWinCert::colID], expected[i].id);
    }
    EXPECT_EQ(row[TfrmSelWinCert::colSubject], expected[i].holder) << i;
    EXPECT_EQ(row[TfrmSelWinCert::colIssuer], expected[i].issuer) << i;
    EXPECT_EQ(row[TfrmSelWinCert::colPrivateKey], expected[i].key) << i;
    const sv::TSvX509Certificate& cert = *picker->Storage().Certificates(i);
    // Dates are compared as DateTimeToStr renders them, so no date format is fixed here.
    EXPECT_EQ(row[TfrmSelWinCert::colValidFrom], platform::DateTimeToStr(cert.NotBefore()));
    EXPECT_EQ(row[TfrmSelWinCert::colValidUntil], platform::DateTimeToStr(cert.NotAfter()));
    EXPECT_EQ(cert.StoreName(), u"MY");
  }
  EXPECT_TRUE(port_->Calls().empty());  // listing shows nothing
}

TEST_F(PickerTest, TransmissionProfileChangesItsTexts) {
  const auto picker = Picker(kTransmissionPicker);
  const platform::ChooserRequest& c = picker->Content();
  // The transmission profile spells the first date caption differently and answers the key column
  // in English.
  EXPECT_EQ(c.columns[TfrmSelWinCert::colValidFrom].caption, "Válidade De");
  EXPECT_EQ(c.columns[TfrmSelWinCert::colValidUntil].caption, "Válido Até");
  EXPECT_EQ(c.checkHint, c.checkCaption);
  EXPECT_EQ(c.rows[kRowA][TfrmSelWinCert::colPrivateKey], "Yes");
  EXPECT_EQ(c.rows[kRowC][TfrmSelWinCert::colPrivateKey], "No");
}

TEST_F(PickerTest, AnswersOfTheDialog) {
  struct Case {
    const char* name;
    ChooserAnswer answer;
    TModalResult result;
    int row;            // selected afterwards
    bool defaultFile;   // "DefCertificado.res" written when the picker goes
  };
  // Each answer gives confirmed, row and check box. The file is written only for a confirmed row
  // with the box ticked. Cancel keeps the answered row but writes nothing, and Escape, with row
  // -1, leaves no selection and no certificate.
  const Case cases[] = {
      {"OK on a row", {true, kRowB, false}, TModalResult::OK, kRowB, false},
      {"double-click on a row", {true, kRowA, false}, TModalResult::OK, kRowA, false},
      {"OK with the check box", {true, kRowB, true}, TModalResult::OK, kRowB, true},
      {"Cancel", {false, kRowA, false}, TModalResult::Cancel, kRowA, false},
      {"Cancel with the check box", {false, kRowA, true}, TModalResult::Cancel, kRowA, false},
      {"Escape", {false, -1, false}, TModalResult::Cancel, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first so that one left by an earlier case cannot pass for this one.
    std::filesystem::remove(DefaultCertificateFile::Path());
    auto picker = Picker();
    port_->Answer(c.answer);
    EXPECT_EQ(picker->ShowModal(), c.result);
    EXPECT_EQ(picker->ItemIndex(), c.row);
    EXPECT_EQ(picker->Certificate(), picker->Storage().Certificates(c.row));
    // The default file is written when the picker is destroyed, so it is read only after reset.
    picker.reset();
    EXPECT_EQ(mdfe::testsupport::TryReadFile(DefaultCertificateFile::Path()),
              c.defaultFile ? std::optional(std::to_string(c.row) + "\r\n") : std::nullopt);
  }
  // One answer is queued and consumed per ShowModal, so none should remain.
  EXPECT_EQ(port_->UnusedAnswers(), 0u);
}

TEST_F(PickerTest, OKWithoutASelectionConfirmsNoCertificate) {
  auto picker = Picker();
  // This answer confirms with no row and the box ticked. The result is still OK, but the expiry
  // check reports failure once and the default file is not written.
  port_->Answer({true, -1, true});
  EXPECT_EQ(picker->ShowModal(), TModalResult::OK);
  EXPECT_EQ(picker->Certificate(), nullptr);
  EXPECT_EQ(port_->MessageTexts(), std::vector<std::string>{std::string(kExpiryCheckFailed)});
  picker.reset();
  EXPECT_FALSE(std::filesystem::exists(DefaultCertificateFile::Path()));
}

TEST_F(PickerTest, ExpiryWarningWhenTheUserConfirms) {
  struct Case {
    double daysLeft;
    const char* message;  // nullptr: none
  };
  const std::string in14 = std::string(kExpiresInPrefix) + "14" + std::string(kExpiresInSuffix);
  const std::string in0 = std::string(kExpiresInPrefix) + "0" + std::string(kExpiresInSuffix);
  // A warning appears with fewer than 15 days left, counted in whole days: 14 days 5 hours says 14
  // and half a day says 0. Any time past the end gives the expiry message instead, while 15 days 5
  // hours and 16 days say nothing.
  const Case cases[] = {
      {14 + 5 * kHour, in14.c_str()},
      {15 + 5 * kHour, nullptr},
      {16, nullptr},
      {0.5, in0.c_str()},
      {-1 * kHour, kExpiredMessage.data()},
      {-400, kExpiredMessage.data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysLeft);
    port_ = std::make_shared<ScriptedDialogPort>();
    auto picker = Picker();
    const auto clock = DaysBeforeEnd(*picker, kRowA, c.daysLeft);
    port_->Answer({true, kRowA, false});
    EXPECT_EQ(picker->ShowModal(), TModalResult::OK);  // informational only
    EXPECT_EQ(picker->Certificate(), picker->Storage().Certificates(kRowA));
    EXPECT_EQ(port_->MessageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(PickerTest, TransmissionWarnsOnlyInTheLastWeek) {
  // Transmission warns within a shorter window than signing: 10 days left, which warns when
  // signing, stays silent here, while 6.5 days warns.
  for (const auto& [days, warns] : {std::pair{10.0, false}, std::pair{6.5, true}}) {
    port_ = std::make_shared<ScriptedDialogPort>();
    auto picker = Picker(kTransmissionPicker);
    const auto clock = DaysBeforeEnd(*picker, kRowA, days);
    port_->Answer({true, kRowA, false});
    picker->ShowModal();
    EXPECT_EQ(port_->MessageTexts().size(), warns ? 1u : 0u) << days;
  }
}

TEST_F(PickerTest, ChoiceWithoutTheDialogShowsNothingAndNotesExpiry) {
  struct Case {
    int row;
    double daysLeft;
    bool selected, noted;
  };
  // Rows 3 and -5 lie outside the three rows, so the result is still OK but nothing is selected or
  // noted. Valid rows are noted on standard error in one line, as the dialog warns: 16 days is
  // silent, while 14.5 and -2 are noted.
  const Case cases[] = {
      {kRowB, 16, true, false}, {kRowB, 14.5, true, true}, {kRowA, -2, true, true},
      {3, 1, false, false},     {-5, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto picker = Picker();
    // Out-of-range rows have no certificate of their own, so row B's end date fixes the clock.
    const auto clock = DaysBeforeEnd(*picker, c.row == kRowA ? kRowA : kRowB, c.daysLeft);
    ::testing::internal::CaptureStderr();
    picker->ChooseWithoutDialog(c.row);
    const std::string noted = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(picker->ModalResult(), TModalResult::OK);
    EXPECT_EQ(picker->Certificate() != nullptr, c.selected);
    EXPECT_EQ(noted.find("ATENÇÃO: O certificado selecionado") != std::string::npos, c.noted) << noted;
    if (c.noted) {
      EXPECT_EQ(std::count(noted.begin(), noted.end(), '\n'), 1);
    }
  }
  // Choosing without the dialog never asks the port anything and never writes the default file.
  EXPECT_TRUE(port_->Calls().empty());
  EXPECT_FALSE(std::filesystem::exists(DefaultCertificateFile::Path()));
}

// What the listing says about the store's files reaches the user in
// message boxes only when the dialog is shown; a choice made without it
// leaves them on standard error, one line each, and shows nothing.
TEST_F(PickerTest, StoreMessagesGoWhereTheChoiceIsMade) {
  // Each of four files gives one message: a PEM whose body is no certificate, DER that is no
  // certificate, a key readable by others, and a file of another kind.
  store_.Put("0-broken.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
  store_.Put("b2-not-a-certificate.der", std::string("\x30\x03\x02\x01\x05", 5));  // DER, but no certificate
  store_.Put("c2-open.pem", Certificates().certA + Certificates().keyA, 0644);  // key readable by others
  store_.Put("notes.txt", "not a certificate file");
  const std::vector<std::string> files = {"0-broken.pem", "b2-not-a-certificate.der", "c2-open.pem", "notes.txt"};
  enum How { Dialog, WithoutDialog, Neither };
  // With Neither, the picker is only destroyed, neither shown nor choosing, and its messages still
  // end up on standard error.
  for (const How how : {Dialog, WithoutDialog, Neither}) {
    SCOPED_TRACE(how);
    port_ = std::make_shared<ScriptedDialogPort>();
    ::testing::internal::CaptureStderr();
    {
      const auto picker = Picker();
      ASSERT_EQ(picker->Storage().Count(), 4);  // a, b, c2, c still listed, in order
      EXPECT_EQ(picker->Content().rows[0][TfrmSelWinCert::colID], "0A 1F C3");
      EXPECT_EQ(picker->Content().rows[2][TfrmSelWinCert::colPrivateKey], "Não");
      EXPECT_TRUE(port_->Calls().empty());  // listing alone shows nothing
      if (how == Dialog) {
        port_->Answer({false, -1, false});
        picker->ShowModal();
      } else if (how == WithoutDialog) {
        picker->ChooseWithoutDialog(kRowA);
      }
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::vector<std::string> shown = port_->MessageTexts();
    if (how == Dialog) {
      ASSERT_EQ(shown.size(), files.size());
      // Message i names files[i], so the messages keep the order of the files.
      for (std::size_t i = 0; i < files.size(); ++i) EXPECT_NE(shown[i].find(files[i]), std::string::npos) << shown[i];
      EXPECT_TRUE(std::holds_alternative<ScriptedDialogPort::ChooserCall>(port_->Calls().back()));  // then the dialog
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_TRUE(port_->Calls().empty());
      // Without a shown dialog, each file costs exactly one line. The search moves forward from
      // the previous match, so the lines must also keep the files' order.
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), static_cast<long>(files.size())) << errors;
      std::size_t at = 0;
      for (const std::string& file : files) {
        at = errors.find(file, at);
        EXPECT_NE(at, std::string::npos) << file << " in " << errors;
      }
    }
  }
}

TEST_F(PickerTest, KeyThatMayNotBeUsedShowsNoPrivateKey) {
  // The file is rewritten with mode 0644, and a key readable by others is not offered. The row
  // then shows Não, and the store keeps one message naming the file.
  store_.Put("a.pem", Certificates().certA + Certificates().keyA, 0644);  // readable by others
  const auto picker = Picker();
  EXPECT_EQ(picker->Content().rows[kRowA][TfrmSelWinCert::colPrivateKey], "Não");
  EXPECT_FALSE(picker->Storage().Certificates(kRowA)->PrivateKeyPresent());
  ASSERT_EQ(picker->Storage().Messages().size(), 1u);
  EXPECT_NE(picker->Storage().Messages()[0].find("a.pem"), std::string::npos);
}

TEST_F(PickerTest, EmptyStoreGivesAnEmptyList) {
  for (const char* name : {"a.pem", "b.pem", "c.der"}) std::filesystem::remove(store_.Store() / name);
  auto picker = Picker();
  EXPECT_TRUE(picker->Content().rows.empty());
  // With no rows, a confirmed answer at -1 still returns OK and yields no certificate.
  port_->Answer({true, -1, false});
  EXPECT_EQ(picker->ShowModal(), TModalResult::OK);
  EXPECT_EQ(picker->Certificate(), nullptr);
}

// The default file that cannot be written is told with its cause; a link of
// that name is never written through, and the file it names keeps its bytes.
TEST_F(PickerTest, FailingToWriteTheDefaultFileIsReported) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* cause;
  };
  const std::filesystem::path elsewhere = store_.Root() / "elsewhere.res";
  // Each case makes the write fail in its own way and gives the cause that the message must quote.
  const Case cases[] = {
      {"a missing host folder", [&] { std::filesystem::remove_all(store_.Host()); }, "a pasta não existe"},
      {"a link of that name",
       [&] {
         WriteFile(elsewhere, "7\r\n");
         std::filesystem::create_symlink(elsewhere, DefaultCertificateFile::Path());
       },
       "é um link simbólico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host folder is rebuilt empty and the link's target removed, so each case starts from the
    // same state.
    std::filesystem::remove_all(store_.Host());
    std::filesystem::create_directory(store_.Host());
    std::filesystem::remove(elsewhere);
    c.make();
    auto picker = Picker();
    port_->Answer({true, kRowA, true});
    picker->ShowModal();
    EXPECT_EQ(picker->Certificate(), picker->Storage().Certificates(kRowA));
    // The failure is reported when the picker is destroyed, as one message beyond those shown
    // during ShowModal.
    const std::size_t before = port_->MessageTexts().size();
    picker.reset();
    const std::vector<std::string> messages = port_->MessageTexts();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back(), std::string("Não foi possível gravar o arquivo DefCertificado.res (") + c.cause +
                                   "). O certificado será solicitado novamente na próxima vez.");
    // Only the link case creates this file, and when it exists its bytes must be untouched.
    if (std::filesystem::exists(elsewhere)) {
      EXPECT_EQ(ReadFile(elsewhere), "7\r\n");
    }
  }
}

}  // namespace
}  // namespace mdfe::platform

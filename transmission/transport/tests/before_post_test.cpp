// The before-post hook over a store made at test time, every dialog path
// scripted: which row becomes the client certificate, and what the user is
// told when none does.
#include "transmission/transport/before_post.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/certpicker/testsupport/test_store.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace mdfe::transmission {
namespace {

using platform::ChooserAnswer;
using platform::ScriptedDialogPort;
using namespace platform::testsupport;

// The cancellation text when the dialog is cancelled. In the table below, a row with no usable key
// adds the store's reason after kNotSet, separated by one space.
const char* const kNone = "ATENÇÃO: Nenhum certificado selecionado. O procedimento foi cancelado.";
const char* const kNotSet = "ATENÇÃO: Erro durante a transmissão. O procedimento foi cancelado.";

// Each test gets a store holding the standard rows and a scripted dialog port installed for the
// whole test through scoped_. Table-driven tests install a fresh port per case in an inner scope,
// which stands over the fixture's port until that case ends.
class BeforePostTest : public ::testing::Test {
protected:
  // The standard rows give the indices kRowA, kRowB and kRowC used below. Row 0 yields certificate
  // A and row 1 certificate B. kRowC has no private key. Rows a test adds with store_.Put come
  // after these, so the first one added is row 3.
  void SetUp() override { store_.PutStandardRows(); }

  // Runs the hook on a request that holds the transport's own headers.
  HttpRequest Run() {
    // The two headers are added in this order so that a test can check that the hook replaces
    // Content-Type in its own, second, place. The request is returned so callers can read the
    // bound identity, the cancellation reason and the headers.
    HttpRequest request;
    request.HttpAddRequestHeaders("SOAPAction: \"urn:a\"", false);
    request.HttpAddRequestHeaders("Content-Type: text/xml; charset=utf-8", false);
    THTTPReqResp transport;
    HTTPReqRespBeforePost(transport, request);
    return request;
  }
  // The hook reads this file from the host folder as the default row. The text is written raw, so
  // cases control line ends, a leading byte-order mark and size.
  void DefaultRow(const char* text) const { WriteFile(store_.Host() / "DefCertificado.res", text); }
  // nullopt when nothing is bound, so comparing it with an expected DER string fails instead of
  // reading an empty identity.
  std::optional<std::string> BoundDer(const HttpRequest& request) const {
    if (!request.ClientIdentity()) return std::nullopt;
    const sv::Octets& der = request.ClientIdentity()->certificate;
    return std::string(der.begin(), der.end());
  }
  // Counts only chooser calls among everything the current port_ recorded. Messages are read
  // separately through MessageTexts, so one count doesn't disturb the other.
  std::size_t Choosers() const {
    std::size_t count = 0;
    for (const auto& call : port_->Calls()) count += std::holds_alternative<ScriptedDialogPort::ChooserCall>(call);
    return count;
  }

  // Members initialise in declaration order: port_ must exist before scoped_ takes it, or the
  // fixture's port would be installed empty.
  TestStore store_;
  std::shared_ptr<ScriptedDialogPort> port_ = std::make_shared<ScriptedDialogPort>();
  platform::ScopedDialogPort scoped_{port_};
};

// Row 0 is taken from the default file, so no chooser answer is needed. Only the Content-Type
// value changes; SOAPAction stays first.
TEST_F(BeforePostTest, TheContentTypeIsReplacedWhereItStands) {
  DefaultRow("0\r\n");
  const HttpRequest request = Run();
  EXPECT_EQ(request.Headers(), (std::vector<std::string>{"SOAPAction: \"urn:a\"",
                                                         "Content-Type: application/soap+xml; charset=utf-8"}));
}

TEST_F(BeforePostTest, WhichRowBecomesTheClientCertificate) {
  // A fourth row, "d.pem" or "d.pfx", whose key cannot be used: the store's
  // reason ends the message, also when no dialog showed it.
  const std::string ignored = "A chave privada de \"d.pem\" foi ignorada: ";
  const std::string loose = "o arquivo precisa pertencer ao usuário e não ter permissões para grupo ou outros.";
  const std::string mismatch = "não corresponde ao certificado.";
  const std::string ca = ReadFile(Certificates().caFile);
  struct Row {
    const char* name;
    std::string bytes;
    mode_t mode;
  };
  // The path is spelled as the hook prints it, so the expected messages match byte for byte.
  const std::string file = (store_.Host() / "DefCertificado.res").string();
  const std::string noRow = "O arquivo \"" + file +
                            "\" não indica uma linha da lista de certificados: a primeira linha deve ser o número da "
                            "linha, a partir de 0.";
  const std::string tooLarge = "O arquivo \"" + file + "\" foi recusado: grande demais (mais de 4 KiB).";
  // 3 bytes of a valid row number plus 4096 blanks make 4099 bytes: the refusal can only come from
  // the size.
  const std::string overLimit = "1\r\n" + std::string(4096, ' ');
  // defaultFile nullptr leaves no file, so the dialog is shown. answer is {accepted, row, tick}.
  // bound nullptr expects no certificate, with the last message as the cancellation reason. When
  // the row is picked in the dialog, the key's reason is shown once on its own and again after
  // kNotSet; taken from the default file, it is shown only after kNotSet.
  const struct {
    const char* what;
    const char* defaultFile;  // nullptr: none
    std::optional<ChooserAnswer> answer;
    const std::string* bound;  // nullptr: none
    std::vector<std::string> messages;
    std::optional<Row> fourth = std::nullopt;
  } cases[] = {
      {"default file, row 1", "1\r\n", std::nullopt, &Certificates().certBDer, {}},
      {"default file, row 0 with blanks", " 0 ", std::nullopt, &Certificates().certADer, {}},
      {"picked in the dialog", nullptr, ChooserAnswer{true, 0, false}, &Certificates().certADer, {}},
      {"dialog cancelled", nullptr, ChooserAnswer{false, 1, false}, nullptr, {kNone}},
      {"a row without a private key", nullptr, ChooserAnswer{true, kRowC, false}, nullptr, {kNotSet}},
      {"OK without a row", nullptr, ChooserAnswer{true, -1, false}, nullptr,
       {"Erro ao testar data de validade do certificado selecionado.", kNotSet}},
      {"default file naming no row", "7", std::nullopt, nullptr, {kNotSet}},
      {"default file, a .pem others may read", "3", std::nullopt, nullptr,
       {std::string(kNotSet) + " " + ignored + loose},
       Row{"d.pem", Certificates().certA + Certificates().keyA, 0644}},
      {"picked in the dialog, a .pem others may read", nullptr, ChooserAnswer{true, 3, false}, nullptr,
       {ignored + loose, std::string(kNotSet) + " " + ignored + loose},
       Row{"d.pem", Certificates().certA + Certificates().keyA, 0644}},
      {"default file, a .pfx others may read", "3", std::nullopt, nullptr,
       {std::string(kNotSet) + " A chave privada de \"d.pfx\" foi ignorada: " + loose},
       Row{"d.pfx", Certificates().p12A, 0644}},
      {"default file, a PEM whose first certificate is the AC", "3", std::nullopt, nullptr,
       {std::string(kNotSet) + " " + ignored + mismatch},
       Row{"d.pem", ca + Certificates().certB + Certificates().keyB, 0600}},
      {"default file, a key of another certificate", "3", std::nullopt, nullptr,
       {std::string(kNotSet) + " " + ignored + mismatch},
       Row{"d.pem", Certificates().certA + Certificates().keyB, 0600}},
      {"default file that holds no number", "abc", std::nullopt, nullptr, {noRow}},
      {"default file behind the mark of a Windows editor", "\xEF\xBB\xBF" "1\r\n", std::nullopt,
       &Certificates().certBDer, {}},
      {"default file over 4 KiB", overLimit.c_str(), std::nullopt, nullptr, {tooLarge}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the files an earlier case may have left, so the fourth row and the default file exist
    // only when this case puts them.
    for (const char* name : {"d.pem", "d.pfx"}) std::filesystem::remove(store_.Store() / name);
    if (c.fourth) store_.Put(c.fourth->name, c.fourth->bytes, c.fourth->mode);
    std::filesystem::remove(store_.Host() / "DefCertificado.res");
    if (c.defaultFile) DefaultRow(c.defaultFile);
    // A fresh port per case keeps Calls and MessageTexts to this case only.
    port_ = std::make_shared<ScriptedDialogPort>();
    const platform::ScopedDialogPort scoped(port_);
    if (c.answer) port_->Answer(*c.answer);

    const HttpRequest request = Run();
    // The chooser must appear exactly once when an answer is scripted, and never when the default
    // file decides.
    EXPECT_EQ(Choosers(), c.answer ? 1u : 0u);
    EXPECT_EQ(port_->MessageTexts(), c.messages);
    if (c.bound) {
      EXPECT_EQ(BoundDer(request), *c.bound);
      EXPECT_FALSE(request.Cancelled().has_value());
    } else {
      EXPECT_FALSE(request.ClientIdentity().has_value());
      // ASSERT rather than EXPECT: back() on an empty vector would be undefined.
      ASSERT_FALSE(c.messages.empty());
      EXPECT_EQ(request.Cancelled(), c.messages.back());
    }
  }
}

// The chain rides with the picked row: the row's own when its file holds
// one, else the store's certificate-only rows to find the issuers among.
TEST_F(BeforePostTest, TheChainGoesWithThePickedRow) {
  // d.pem becomes row 3 and carries the leaf, its intermediate and the leaf's key. e.cer is a
  // certificate-only row.
  const ChainedMaterial& chained = ChainedCertificates();
  store_.Put("d.pem", chained.leafPem + chained.intermediatePem + chained.leafKey);
  store_.Put("e.cer", chained.intermediateDer);
  // Row 3's chain is the intermediate read from its own file, while row B's chain is empty. In
  // both cases the issuers are the store's certificate-only rows, row C and e.cer, compared in
  // that order.
  const struct {
    const char* what;
    int row;
    std::vector<std::string> chain, issuers;
  } cases[] = {
      {"a row whose file holds its chain", 3, {chained.intermediateDer}, {Certificates().certCDer, chained.intermediateDer}},
      {"a row whose file holds none", kRowB, {}, {Certificates().certCDer, chained.intermediateDer}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    port_ = std::make_shared<ScriptedDialogPort>();
    const platform::ScopedDialogPort scoped(port_);
    port_->Answer({true, c.row, false});
    const HttpRequest request = Run();
    ASSERT_TRUE(request.ClientIdentity().has_value());
    // Turns octet lists into strings so they compare with the expected DER strings.
    const auto der = [](const std::vector<sv::Octets>& list) {
      std::vector<std::string> out;
      for (const sv::Octets& o : list) out.emplace_back(o.begin(), o.end());
      return out;
    };
    EXPECT_EQ(der(request.ClientIdentity()->chain), c.chain);
    EXPECT_EQ(der(request.ClientIdentity()->issuers), c.issuers);
  }
}

// The tick is set, so the chooser's reply must also write the default file.
TEST_F(BeforePostTest, TheDialogShowsThisLibrarysPicker) {
  port_->Answer({true, kRowB, true});
  Run();
  const auto& chooser = std::get<ScriptedDialogPort::ChooserCall>(port_->Calls().at(0)).request;
  EXPECT_EQ(chooser.caption, "Selecione um Certificado...");
  EXPECT_EQ(chooser.columns.at(3).caption, "Válidade De");
  EXPECT_EQ(chooser.columns.at(4).caption, "Válido Até");
  // Column 5 reads Yes for row A and No for row C, the row without a private key.
  EXPECT_EQ(chooser.rows.at(kRowA).at(5), "Yes");
  EXPECT_EQ(chooser.rows.at(kRowC).at(5), "No");
  EXPECT_EQ(chooser.checkHint, "Usar este certificado como padrão e não perguntar novamente");
  // The ticked box makes the row the default for both libraries.
  EXPECT_EQ(ReadFile(store_.Host() / "DefCertificado.res"), "1\r\n");
}

// certB is loaded only to read its NotAfter. The fixed clock is set that many days before it,
// since TDateTime serials count days.
TEST_F(BeforePostTest, ExpiryIsWarnedAboutOnlyInTheLastWeek) {
  sv::TSvX509Certificate b;
  b.LoadFromOctets(reinterpret_cast<const std::uint8_t*>(Certificates().certBDer.data()), Certificates().certBDer.size());
  // A warning appears at 6.5 days but not at 7.5. The day count shown is 6 for 6.5 days, so the
  // fraction is dropped. At -1 the clock is a day past NotAfter and the expired text is used
  // instead.
  const struct {
    double daysLeft;
    std::vector<std::string> messages;
  } cases[] = {
      {10.5, {}},
      {7.5, {}},
      {6.5, {"ATENÇÃO: O certificado selecionado expira em 6. Verifique a data de validade."}},
      {-1, {"ATENÇÃO: O certificado selecionado expirou. Verifique a data de validade."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.daysLeft);
    port_ = std::make_shared<ScriptedDialogPort>();
    const platform::ScopedDialogPort scoped(port_);
    const platform::ScopedClock clock(std::make_shared<platform::FixedClock>(sv::TDateTime(b.NotAfter().Serial() - c.daysLeft)));
    port_->Answer({true, kRowB, false});
    const HttpRequest request = Run();
    EXPECT_EQ(port_->MessageTexts(), c.messages);
    EXPECT_EQ(BoundDer(request), Certificates().certBDer);  // the warning never stops the call
  }
}

}  // namespace
}  // namespace mdfe::transmission

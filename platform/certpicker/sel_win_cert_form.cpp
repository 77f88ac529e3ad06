#include "platform/certpicker/sel_win_cert_form.h"

#include <exception>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/headless_dialogs.h"
#include "platform/files/files.h"
#include "platform/locale/ptbr_profile.h"
#include "platform/certpicker/certificate_expiry.h"
#include "platform/certpicker/default_certificate_file.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform {

namespace {

// Serial octets as stored, as upper-case hexadecimal pairs: 00 8F 01.
std::string SerialText(const sv::Octets& serial) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(serial.size() * 3);
  for (const std::uint8_t octet : serial) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kHex[octet >> 4]);
    text.push_back(kHex[octet & 0x0F]);
  }
  return text;
}

// The serial column's widest, in pixels: about eight octets. A longer serial
// (up to 20 octets) is cut in its middle and shown whole in its tooltip, so
// that the holder, the dates and the key stay in sight beside it.
constexpr int kSerialColumnWidest = 170;

// The common name, or the organization when there is no common name.
std::string HolderText(const sv::X509NameFields& fields) {
  return sv::U16ToUtf8(fields.commonName.empty() ? fields.organizationName : fields.commonName);
}

}  // namespace

TfrmSelWinCert::TfrmSelWinCert(std::shared_ptr<platform::DialogPort> port, const PickerProfile& profile)
    : port_(port ? std::move(port) : platform::DialogPortForThisCall()), profile_(profile) {
  FormCreate();
}

TfrmSelWinCert::~TfrmSelWinCert() {
  FormDestroy();
  try {
    TellStoreMessages(false);  // listed, but neither shown nor chosen from
  } catch (...) {
    // Standard error took nothing; there is nobody else to tell.
  }
}

void TfrmSelWinCert::FormCreate() {
  content_.caption = kPickerCaption;
  content_.pageCaption = kPickerPageCaption;
  content_.columns = {{"Certificado ID", 92, kSerialColumnWidest},
                      {"Empresa Certificada", 166},
                      {"Empresa Certificadora", 162},
                      {std::string(profile_.validFromCaption), 80},
                      {"Válido Até", 80},
                      {"Chave Privada", 82}};
  content_.okCaption = "&OK";
  content_.cancelCaption = "&Cancelar";
  content_.checkCaption = kPickerCheckCaption;
  content_.checkHint = profile_.checkHint;
  storage_.SetSystemStores(u"MY");
  storeMessages_ = storage_.Messages();
  prcCarregaCertificados();
}

void TfrmSelWinCert::prcCarregaCertificados() {
  content_.rows.clear();
  content_.rows.reserve(static_cast<std::size_t>(storage_.Count()));
  for (int i = 0; i < storage_.Count(); ++i) {
    const sv::TSvX509Certificate& c = *storage_.Certificates(i);
    content_.rows.push_back({SerialText(c.SerialOctets()), HolderText(c.SubjectFields()),
                             HolderText(c.IssuerFields()), platform::DateTimeToStr(c.NotBefore()),
                             platform::DateTimeToStr(c.NotAfter()),
                             std::string(c.PrivateKeyPresent() ? profile_.privateKeyYes : profile_.privateKeyNo)});
  }
}

void TfrmSelWinCert::SetItemIndex(int row) {
  itemIndex_ = row >= 0 && row < storage_.Count() ? row : -1;
  lvCerificatesChange();
}

void TfrmSelWinCert::lvCerificatesChange() { certificate_ = storage_.Certificates(itemIndex_); }

TModalResult TfrmSelWinCert::ShowModal() {
  TellStoreMessages(true);
  const platform::ChooserAnswer answer = port_->Choose(content_);
  SetItemIndex(answer.row);
  checkBox1_ = answer.checked;
  modalResult_ = answer.ok ? TModalResult::OK : TModalResult::Cancel;
  if (modalResult_ == TModalResult::OK) FormClose();
  return modalResult_;
}

void TfrmSelWinCert::ChooseWithoutDialog(int row) {
  TellStoreMessages(false);
  SetItemIndex(row);
  modalResult_ = TModalResult::OK;
  if (certificate_) NoteExpiryWithoutDialog(certificate_->NotAfter(), platform::Now(), profile_.warningDays);
}

void TfrmSelWinCert::FormClose() {
  // The check reads the date back from the list, as the user saw it.
  const std::optional<std::string> warning =
      itemIndex_ < 0 ? std::optional<std::string>(kExpiryCheckFailed)
                     : ExpiryWarning(content_.rows[static_cast<std::size_t>(itemIndex_)][colValidUntil],
                                     platform::Now(), profile_.warningDays);
  if (warning) Tell(platform::MessageKind::Warning, *warning);
}

void TfrmSelWinCert::FormDestroy() noexcept {
  // Only a confirmed choice becomes the default; Cancel never writes the file.
  if (!checkBox1_ || itemIndex_ < 0 || modalResult_ != TModalResult::OK) return;
  try {
    DefaultCertificateFile::Write(itemIndex_);
  } catch (const std::exception& e) {
    try {
      const auto* file = dynamic_cast<const FileError*>(&e);
      const std::string cause = file != nullptr ? std::string(CauseInPortuguese(*file)) : e.what();
      Tell(platform::MessageKind::Error, "Não foi possível gravar o arquivo DefCertificado.res (" + cause +
                                             "). O certificado será solicitado novamente na próxima vez.");
    } catch (...) {
      // Nothing more can be done from a destructor; the signing result stands.
    }
  }
}

void TfrmSelWinCert::Tell(platform::MessageKind kind, const std::string& text) const {
  port_->ShowMessage({kind, text, ""});
}

void TfrmSelWinCert::TellStoreMessages(bool inDialogs) {
  const std::vector<std::string> messages = std::exchange(storeMessages_, {});
  platform::HeadlessDialogPort standardError;
  platform::DialogPort& to = inDialogs ? *port_ : standardError;
  for (const std::string& text : messages) to.ShowMessage({platform::MessageKind::Warning, text, ""});
}

}  // namespace mdfe::platform

#include "transmission/transport/before_post.h"

#include <exception>
#include <memory>

#include "platform/certpicker/certificate_choice.h"
#include "platform/certpicker/sel_win_cert_form.h"
#include "platform/dialogs/call_dialog_port.h"
#include "transmission/transport/client_certificate_texts.h"

namespace mdfe::transmission {

namespace {

// The store's rows without a key: certificates of authorities the user put
// there, among which the picked certificate's issuers may be found when its
// own file holds no chain.
std::vector<sv::Octets> CertificateOnlyRows(const platform::TSvWinCertStorage& storage) {
  std::vector<sv::Octets> rows;
  for (int i = 0; i < storage.Count(); ++i)
    if (!storage.Certificates(i)->PrivateKeyPresent()) rows.push_back(storage.Certificates(i)->EncodedOctets());
  return rows;
}

void CancelWith(platform::DialogPort& port, HttpRequest& request, platform::MessageKind kind,
                const std::string& message) {
  request.Cancel(message);
  port.ShowMessage({kind, message, ""});
}

}  // namespace

void HTTPReqRespBeforePost(THTTPReqResp&, HttpRequest& request) {
  const auto port = std::make_shared<platform::CallDialogPort>();
  try {
    request.HttpAddRequestHeaders("Content-Type: application/soap+xml; charset=utf-8", true);
    // The row the user picks is the object bound to the request: the store
    // is listed once, here, for this call.
    platform::TfrmSelWinCert picker(port, platform::kTransmissionPicker);
    if (!platform::ChooseCertificate(picker, -1)) {
      CancelWith(*port, request, platform::MessageKind::Warning, std::string(kNoCertificateSelected));
    } else if (!picker.Certificate() || !request.SetClientCertificate(*picker.Certificate(), picker.Chain(),
                                                                         CertificateOnlyRows(picker.Storage()))) {
      // Why the row's key is not used (its file's mode, a key of another
      // certificate), which a host without a console would never see.
      std::string message(kClientCertificateNotSet);
      for (const std::string& why : picker.Storage().MessagesOf(picker.ItemIndex())) message += " " + why;
      CancelWith(*port, request, platform::MessageKind::Warning, message);
    }
  } catch (const std::exception& e) {
    CancelWith(*port, request, platform::MessageKind::Error, e.what());
  }
}

}  // namespace mdfe::transmission

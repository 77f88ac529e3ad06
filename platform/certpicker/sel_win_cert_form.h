// TfrmSelWinCert: the modal dialog in which the user picks the signing
// certificate from the current user's "MY" store. This is the dialog's
// model; what the user sees is drawn by the dialog port (a Qt dialog in a Qt
// host, the mdfe-dialog helper elsewhere with a display, nothing without one,
// a script in tests).
//
// Lifecycle, as one signing uses it: create (lists the store), either
// ShowModal or ChooseWithoutDialog, read Certificate(), sign, destroy. The
// listed certificates live until the dialog is destroyed; destroying it after
// an OK with the check box ticked writes "DefCertificado.res".
//
// What the listing has to say about files of the store (one that cannot be
// read, a key that is not used) is shown as message boxes only when the
// dialog itself is shown, just before it. A choice made without the dialog
// shows nothing: those messages go to standard error, one line each.
#pragma once

#include <memory>

#include "platform/dialogs/dialog_port.h"
#include "platform/certpicker/picker_profile.h"
#include "platform/certpicker/win_cert_storage.h"

namespace mdfe::platform {

enum class TModalResult { None, OK, Cancel };

class TfrmSelWinCert {
public:
  // The six list columns, in order.
  enum Column { colID, colSubject, colIssuer, colValidFrom, colValidUntil, colPrivateKey, kColumnCount };

  // Lists the store at once. Dialogs and messages go through `port` (the
  // port of the current call when none is given).
  explicit TfrmSelWinCert(std::shared_ptr<platform::DialogPort> port, const PickerProfile& profile = kSigningPicker);
  ~TfrmSelWinCert();
  TfrmSelWinCert(const TfrmSelWinCert&) = delete;
  TfrmSelWinCert& operator=(const TfrmSelWinCert&) = delete;

  // What the dialog shows: caption, page, columns, one row per certificate,
  // buttons, check box and its hint.
  const platform::ChooserRequest& Content() const { return content_; }
  TSvWinCertStorage& Storage() { return storage_; }

  // The selected row, -1 when none. Setting it outside the rows selects none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int row);
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool CheckBox1() const { return checkBox1_; }
  void SetCheckBox1(bool checked) { checkBox1_ = checked; }

  // Shows the store's messages, then the dialog, and waits for it. OK (also
  // a double-click on a row) runs the expiry check, whose messages never
  // change the result.
  TModalResult ShowModal();

  // The choice made for the user (an index given by the caller, or the
  // default-certificate file): selects `row` and confirms without showing
  // anything. The store's messages, and a note on an expired or
  // soon-expiring certificate, go to standard error.
  void ChooseWithoutDialog(int row);

  // The certificate of the selected row, or none.
  const sv::TSvX509Certificate* Certificate() const { return certificate_; }
  // The chain the selected row's file holds after its certificate; empty
  // without a selection.
  const std::vector<sv::Octets>& Chain() const { return storage_.Chain(itemIndex_); }

private:
  void FormCreate();
  void prcCarregaCertificados();
  void lvCerificatesChange();
  void FormClose();
  void FormDestroy() noexcept;
  void Tell(platform::MessageKind kind, const std::string& text) const;
  // The store's messages not yet told: through the port, or to standard error.
  void TellStoreMessages(bool inDialogs);

  std::shared_ptr<platform::DialogPort> port_;
  const PickerProfile& profile_;
  TSvWinCertStorage storage_;
  platform::ChooserRequest content_;
  int itemIndex_ = -1;
  TModalResult modalResult_ = TModalResult::None;
  bool checkBox1_ = false;
  const sv::TSvX509Certificate* certificate_ = nullptr;
  std::vector<std::string> storeMessages_;
};

}  // namespace mdfe::platform

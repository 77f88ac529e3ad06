/*
 * Picks the row in this order: the caller's index, then the default file's row, then the dialog.
 * Only the dialog path can return false. The other two confirm even a row that does not exist,
 * which selects no certificate.
 */
#include "platform/certpicker/certificate_choice.h"

#include "platform/certpicker/default_certificate_file.h"

namespace mdfe::platform {

bool ChoiceShowsPicker(int index) { return index == -1 && !DefaultCertificateFile::Exists(); }

bool ChooseCertificate(TfrmSelWinCert& picker, int index) {
  if (index != -1) {
    picker.ChooseWithoutDialog(index);
    return true;
  }
  if (DefaultCertificateFile::Exists()) {
    std::string why;
    const std::optional<int> row = DefaultCertificateFile::ReadRow(&why);
    if (!row) throw DefaultCertificateError(why);
    picker.ChooseWithoutDialog(*row);
    return true;
  }
  return picker.ShowModal() == TModalResult::OK;
}

}  // namespace mdfe::platform

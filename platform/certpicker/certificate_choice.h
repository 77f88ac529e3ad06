// How a signing takes its certificate from the picker: a row named by the
// caller, else the row of "DefCertificado.res", else the user's choice in the
// dialog.
#pragma once

#include <stdexcept>

#include "platform/certpicker/sel_win_cert_form.h"

namespace mdfe::platform {

// "DefCertificado.res" exists but names no row (empty, unreadable, over
// 4 KiB, no number); the message says which in Portuguese.
class DefaultCertificateError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether a choice with `index` shows the dialog: -1 without a
// "DefCertificado.res". What such a call has to tell the user goes into
// message boxes; a call that chooses without the dialog shows nothing and
// writes to standard error.
bool ChoiceShowsPicker(int index);

// `index` -1: the default-certificate file when it exists, else the dialog;
// any other value: that row, without the dialog. True when the choice is
// confirmed (the picker's Certificate() may still be none: a row that does
// not exist, or OK without a selection). Raises DefaultCertificateError.
bool ChooseCertificate(TfrmSelWinCert& picker, int index);

}  // namespace mdfe::platform

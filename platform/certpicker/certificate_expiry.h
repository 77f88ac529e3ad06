// The expiry warning of the certificate picker: what it tells the user who
// confirms a certificate, and the note written when a certificate is taken
// without the dialog (by index or by the default-certificate file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xmlsig/core/datetime.h"

namespace mdfe::platform {

inline constexpr std::string_view kExpiredMessage =
    "ATENÇÃO: O certificado selecionado expirou. Verifique a data de validade.";
inline constexpr std::string_view kExpiresInPrefix = "ATENÇÃO: O certificado selecionado expira em ";
inline constexpr std::string_view kExpiresInSuffix = ". Verifique a data de validade.";
inline constexpr std::string_view kExpiryCheckFailed =
    "Erro ao testar data de validade do certificado selecionado.";

// The message for a certificate whose end of validity reads `validUntil` (as
// the picker's "Válido Até" column shows it) when the user confirms it at
// `now`: "expirou" once the end has passed, "expira em <days>" when fewer than
// `warningDays` whole days remain, none otherwise; kExpiryCheckFailed when
// the text is no date.
std::optional<std::string> ExpiryWarning(std::string_view validUntil, sv::TDateTime now, int warningDays);

// Writes the warning for a certificate taken without the dialog to standard
// error, as one line; nothing when there is nothing to say.
void NoteExpiryWithoutDialog(sv::TDateTime validUntil, sv::TDateTime now, int warningDays);

}  // namespace mdfe::platform

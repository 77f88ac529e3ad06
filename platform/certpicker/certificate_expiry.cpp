/*
 * Turns a certificate's end-of-validity text into the picker's expiry message. Choices made
 * without the dialog get the same message written to standard error instead.
 */
#include "platform/certpicker/certificate_expiry.h"

#include "platform/dialogs/dialog_port.h"
#include "platform/dialogs/headless_dialogs.h"
#include "platform/locale/ptbr_profile.h"

namespace mdfe::platform {

std::optional<std::string> ExpiryWarning(std::string_view validUntil, sv::TDateTime now, int warningDays) {
  sv::TDateTime end;
  if (!platform::TryStrToDateTime(validUntil, end)) return std::string(kExpiryCheckFailed);
  // Once the end has passed, the certificate counts as expired whatever warningDays is.
  if (now > end) return std::string(kExpiredMessage);
  const int days = sv::TDateTime::DaysBetween(end, now);
  // With warningDays 15, a result of 14 from DaysBetween gives "expira em 14. Verifique…", while
  // 15 gives no message.
  if (days < warningDays) return std::string(kExpiresInPrefix) + std::to_string(days) + std::string(kExpiresInSuffix);
  return std::nullopt;
}

void NoteExpiryWithoutDialog(sv::TDateTime validUntil, sv::TDateTime now, int warningDays) {
  // The same rule as the dialog, on the same text the dialog would show.
  const auto warning = ExpiryWarning(platform::DateTimeToStr(validUntil), now, warningDays);
  // A date that cannot be checked prints nothing here, unlike the dialog, which shows that
  // failure.
  if (!warning || *warning == kExpiryCheckFailed) return;
  platform::HeadlessDialogPort().ShowMessage({platform::MessageKind::Warning, *warning, ""});
}

}  // namespace mdfe::platform

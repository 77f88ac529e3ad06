// The one date and time profile of the system: Brazilian Portuguese, whatever
// the machine's locale. Texts are UTF-8.
//
// Pattern letters follow the class library's formatter, matched without regard
// to case: d dd (day), m mm (month; minutes when the previous letter was an
// hour token), yy yyyy (year), h hh (hour 0-23), n nn (minutes), s ss
// (seconds), aaaa (long weekday name). Text between single or double quotes
// is copied without the quotes (an unclosed quote runs to the end); every other
// character is copied as it is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "xmlsig/core/datetime.h"

namespace mdfe::platform {

struct PtBrProfile {
  static constexpr std::string_view kShortDateFormat = "dd/mm/yyyy";
  static constexpr std::string_view kLongTimeFormat = "hh:nn:ss";
  // Sunday first, as DateTimeParts::dayOfWeek counts (1 = Sunday).
  static constexpr std::array<std::string_view, 7> kLongDayNames = {
      "domingo",      "segunda-feira", "terça-feira", "quarta-feira",
      "quinta-feira", "sexta-feira",   "sábado"};
};

std::string FormatDateTime(std::string_view pattern, sv::TDateTime value);

// Short date, a blank and long time; the date alone when hours, minutes and
// seconds are all zero. This is the form of log lines and of the validity
// columns of the certificate picker.
std::string DateTimeToStr(sv::TDateTime value);

// Reads "d/m/yyyy" with an optional " h:n" or " h:n:s", and the stored form
// "yyyy-mm-ddThh:nn:ss" with an optional "Z" or "+hh:mm"/"-hh:mm" offset, which
// is not applied (the time is taken as written). Anything else raises
// sv::EConvertError "'<text>' não é uma data e hora válida", which the MDF-e
// editor's "Gerar chave" shows in its error box.
sv::TDateTime StrToDateTime(std::string_view text);
bool TryStrToDateTime(std::string_view text, sv::TDateTime& out);

// What TryStrToDateTime reads, with the offset the stored form carries, in
// minutes east of UTC ("Z" is 0); none for the day/month/year form and for a
// stored form without one.
struct ReadDateTime {
  sv::TDateTime moment;  // as written: the offset is not applied
  std::optional<int> offsetMinutes;
};
bool TryReadDateTime(std::string_view text, ReadDateTime& out);

// A date: "d/m/yyyy", with the optional time StrToDateTime reads (it is
// dropped), or "yyyy-mm-dd". false for anything else.
bool TryStrToDate(std::string_view text, sv::TDateTime& out);

}  // namespace mdfe::platform

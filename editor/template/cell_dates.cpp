/*
 * Turns a grid cell's text into the date or date-time text a document stores. DateTimeForDocument
 * reads the cell, takes Brasília's -03:00 when no offset is given and refuses offsets the schema's
 * type cannot hold. It then writes the moment followed by a whole-hour offset. DateForDocument
 * reformats a date as yyyy-mm-dd.
 */
#include "editor/template/cell_dates.h"

#include <cstdio>

#include "platform/locale/ptbr_profile.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor {

namespace {

// These are minutes from UTC: -180 is -03:00.
constexpr int kBrasilia = -3 * 60;

[[noreturn]] void NoDateAndTime(const std::string& cell) {
  throw sv::EConvertError(sv::FormatMessage("'%s' não é uma data e hora válida", {cell}));
}

// The offsets of the schema's date-time type: [-+](00 to 11):00 or +12:00.
bool TakenBySchema(int minutes) { return minutes % 60 == 0 && minutes >= -11 * 60 && minutes <= 12 * 60; }

std::string OffsetText(int minutes, bool negativeZero) {
  char text[8];
  const int hours = (minutes < 0 ? -minutes : minutes) / 60;
  // The sign comes from minutes, or from negativeZero when minutes is 0. For example, -180 gives
  // "-03:00", and 0 gives "+00:00" unless negativeZero is set.
  std::snprintf(text, sizeof text, "%c%02d:00", minutes < 0 || negativeZero ? '-' : '+', hours);
  return text;
}

}  // namespace

std::u16string DateTimeForDocument(std::u16string_view cell) {
  const std::string text = sv::U16ToUtf8(cell);
  platform::ReadDateTime read;
  if (!platform::TryReadDateTime(text, read)) NoDateAndTime(text);
  // A cell without an offset, such as "12/04/2016 18:00:00", is taken at -180 minutes.
  const int offset = read.offsetMinutes.value_or(kBrasilia);
  if (!TakenBySchema(offset)) NoDateAndTime(text);
  // "-00:00" is the schema's too, and stays as it was stored.
  const bool negativeZero = offset == 0 && text.ends_with("-00:00");
  return sv::Utf8ToU16(platform::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", read.moment) +
                       OffsetText(offset, negativeZero));
}

std::u16string DateForDocument(std::u16string_view cell) {
  const std::string text = sv::U16ToUtf8(cell);
  sv::TDateTime day;
  if (!platform::TryStrToDate(text, day)) throw sv::EConvertError(sv::FormatMessage("'%s' não é uma data válida", {text}));
  return sv::Utf8ToU16(platform::FormatDateTime("yyyy-mm-dd", day));
}

}  // namespace mdfe::editor

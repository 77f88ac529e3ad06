/*
 * Formats sv::TDateTime values from pattern letters and reads them back from two text forms.
 * FormatDateTime walks the pattern once, left to right. It copies quoted runs and plain
 * characters, and it puts a decoded field in place of the longest token that matches.
 * DateTimeToStr joins the profile's short date and long time patterns. Reading goes through a
 * Scanner cursor, and each reader must consume the whole text. TryReadDateTime tries the
 * day/month/year form first and then the stored form, and the other readers are built on these.
 */
#include "platform/locale/ptbr_profile.h"

#include <cstdio>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform {

namespace {

enum class Field { Day, Month, Year2, Year4, Hour, Minute, Second, LongDayName };

struct Token {
  std::string_view letters;  // lower case
  Field field;
  int width;  // 0 = no leading zeros
};

// Longest first, so "yyyy" wins over "yy" and "dd" over "d".
constexpr Token kTokens[] = {
    {"aaaa", Field::LongDayName, 0}, {"yyyy", Field::Year4, 4}, {"yy", Field::Year2, 2},
    {"dd", Field::Day, 2},           {"d", Field::Day, 0},      {"mm", Field::Month, 2},
    {"m", Field::Month, 0},          {"hh", Field::Hour, 2},    {"h", Field::Hour, 0},
    {"nn", Field::Minute, 2},        {"n", Field::Minute, 0},   {"ss", Field::Second, 2},
    {"s", Field::Second, 0},
};

// ASCII only: 'A' (65) becomes 'a' (97), and bytes of UTF-8 sequences pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs at <= pattern.size(), or the unsigned subtraction wraps. Each pattern character is lowered
// before it is compared, so "YYYY" matches "yyyy".
bool MatchesAt(std::string_view pattern, std::size_t at, std::string_view letters) {
  if (pattern.size() - at < letters.size()) return false;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (Lower(pattern[at + i]) != letters[i]) return false;
  return true;
}

void AppendNumber(std::string& out, int value, int width) {
  char buf[16];
  // "%0*d" takes the width from the argument. Width 0 prints no padding, and width 4 prints 987 as
  // "0987". A value longer than the width is printed whole.
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  out += buf;
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, sv::TDateTime value) {
  const sv::DateTimeParts p = value.Decode();
  std::string out;
  char lastLetter = 0;  // upper-case letter of the previous unquoted letter item
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // A run is closed only by the same quote character. For "'dd' dd" the close is at 3, so "dd"
    // is copied and i becomes 4. Quoted text leaves lastLetter as it was, which is why "hh' h 'mm"
    // still prints minutes.
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? end : end + 1;
      continue;
    }
    const Token* token = nullptr;
    // The first match in kTokens wins, and their order puts longer tokens first.
    for (const Token& t : kTokens)
      if (MatchesAt(pattern, i, t.letters)) {
        token = &t;
        break;
      }
    if (!token) {
      out.push_back(c);
      // Only a literal letter changes lastLetter. After "hh x" it is 'X', so a later "mm" is the
      // month. Spaces and colons leave it alone, so "hh:mm" prints minutes.
      if (IsLetter(c)) lastLetter = static_cast<char>(Lower(c) - 32);
      ++i;
      continue;
    }
    Field field = token->field;
    if (field == Field::Month && lastLetter == 'H') field = Field::Minute;
    switch (field) {
      case Field::Day: AppendNumber(out, p.day, token->width); break;
      case Field::Month: AppendNumber(out, p.month, token->width); break;
      // 2026 % 100 = 26. A year like 2005 gives 5, which is padded to "05".
      case Field::Year2: AppendNumber(out, p.year % 100, 2); break;
      case Field::Year4: AppendNumber(out, p.year, 4); break;
      case Field::Hour: AppendNumber(out, p.hour, token->width); break;
      case Field::Minute: AppendNumber(out, p.minute, token->width); break;
      case Field::Second: AppendNumber(out, p.second, token->width); break;
      // dayOfWeek runs 1 to 7, so 1 (Sunday) selects index 0.
      case Field::LongDayName: out += PtBrProfile::kLongDayNames[p.dayOfWeek - 1]; break;
    }
    // After minutes, lastLetter is 'N' rather than 'H', so in "hhmmmm" only the first "mm" becomes
    // minutes ("153012"). Otherwise lastLetter is the token's first letter made upper case.
    lastLetter = field == Field::Minute ? 'N' : static_cast<char>(token->letters[0] - 32);
    i += token->letters.size();
  }
  return out;
}

// Milliseconds are not tested, so 00:00:00.500 still prints the date alone.
std::string DateTimeToStr(sv::TDateTime value) {
  const sv::DateTimeParts p = value.Decode();
  std::string out = FormatDateTime(PtBrProfile::kShortDateFormat, value);
  if (p.hour != 0 || p.minute != 0 || p.second != 0) {
    out.push_back(' ');
    out += FormatDateTime(PtBrProfile::kLongTimeFormat, value);
  }
  return out;
}

namespace {

// A cursor over the text that reads fixed pieces and bounded digit runs.
class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  // Between min and max digits; false when fewer than min are there.
  bool Number(int min, int max, int& value) {
    int count = 0;
    value = 0;
    while (count < max && pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++count;
    }
    // Fails when a digit follows after max digits, so "123/12/2026" is rejected rather than read
    // as day 12. value is overwritten even when the call fails.
    return count >= min && !(pos_ < text_.size() && IsDigit(text_[pos_]));
  }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool ReadDayMonthYear(std::string_view text, sv::TDateTime& out) {
  Scanner s(text);
  int d, m, y, h = 0, n = 0, sec = 0;
  // Day and month take one or two digits, and the year takes exactly four. Range checks such as
  // day 32 are left to TryEncode.
  if (!(s.Number(1, 2, d) && s.Take('/') && s.Number(1, 2, m) && s.Take('/') && s.Number(4, 4, y)))
    return false;
  // Only a single blank may introduce the time. "15:30:" fails because the colon is taken but no
  // seconds follow.
  if (s.Take(' ')) {
    if (!(s.Number(1, 2, h) && s.Take(':') && s.Number(1, 2, n))) return false;
    if (s.Take(':') && !s.Number(1, 2, sec)) return false;
  }
  // AtEnd rejects any trailing text. h, n and sec stay 0 when the time is absent.
  return s.AtEnd() && sv::TDateTime::TryEncode(y, m, d, h, n, sec, 0, out);
}

// Every field has a fixed width, and the 'T' must be upper case.
bool ReadStoredForm(std::string_view text, ReadDateTime& out) {
  Scanner s(text);
  int y, m, d, h, n, sec;
  if (!(s.Number(4, 4, y) && s.Take('-') && s.Number(2, 2, m) && s.Take('-') && s.Number(2, 2, d) &&
        s.Take('T') && s.Number(2, 2, h) && s.Take(':') && s.Number(2, 2, n) && s.Take(':') &&
        s.Number(2, 2, sec)))
    return false;
  out.offsetMinutes.reset();
  if (s.Take('Z')) {
    out.offsetMinutes = 0;
  } else if (s.Peek('+') || s.Peek('-')) {
    // Peek has already seen '+' or '-'. When '+' is not taken, the comma expression consumes '-'
    // and yields -1.
    const int sign = s.Take('+') ? 1 : (s.Take('-'), -1);
    int oh, om;
    // Offsets run up to 23:59, so "+24:00" fails. "-00:00" gives 0 because -1 * 0 is 0.
    if (!(s.Number(2, 2, oh) && s.Take(':') && s.Number(2, 2, om)) || oh > 23 || om > 59) return false;
    out.offsetMinutes = sign * (oh * 60 + om);
  }
  // The offset is only recorded, and moment keeps the time exactly as written.
  return s.AtEnd() && sv::TDateTime::TryEncode(y, m, d, h, n, sec, 0, out.moment);
}

bool ReadStoredDate(std::string_view text, sv::TDateTime& out) {
  Scanner s(text);
  int y, m, d;
  // Only the date is read, and any time after it makes AtEnd false.
  return s.Number(4, 4, y) && s.Take('-') && s.Number(2, 2, m) && s.Take('-') && s.Number(2, 2, d) && s.AtEnd() &&
         sv::TDateTime::TryEncode(y, m, d, 0, 0, 0, 0, out);
}

}  // namespace

bool TryReadDateTime(std::string_view text, ReadDateTime& out) {
  // Reset here so a day/month/year read reports no offset even when out is reused. "2016-…" fails
  // the first reader, because Number(1, 2) stops at "20" with a digit still following.
  out.offsetMinutes.reset();
  return ReadDayMonthYear(text, out.moment) || ReadStoredForm(text, out);
}

// Any offset that was read is discarded.
bool TryStrToDateTime(std::string_view text, sv::TDateTime& out) {
  ReadDateTime read;
  if (!TryReadDateTime(text, read)) return false;
  out = read.moment;
  return true;
}

bool TryStrToDate(std::string_view text, sv::TDateTime& out) {
  sv::TDateTime moment;
  if (!ReadDayMonthYear(text, moment) && !ReadStoredDate(text, moment)) return false;
  const sv::DateTimeParts p = moment.Decode();
  // Decoding and re-encoding drops the time, so "27/02/2013 23:59:59" yields 27/02/2013 at
  // midnight.
  return sv::TDateTime::TryEncode(p.year, p.month, p.day, 0, 0, 0, 0, out);
}

sv::TDateTime StrToDateTime(std::string_view text) {
  sv::TDateTime value;
  if (!TryStrToDateTime(text, value))
    throw sv::EConvertError(sv::FormatMessage("'%s' não é uma data e hora válida", {std::string(text)}));
  return value;
}

}  // namespace mdfe::platform

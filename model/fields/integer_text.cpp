#include "model/fields/integer_text.h"

#include <limits>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::model {

namespace {

// Works on UTF-16 code units and on UTF-8 octets alike: every character that
// can be part of a number is ASCII, and no octet of a longer UTF-8 sequence is.
template <typename Char>
std::optional<std::int32_t> ParseInteger(std::basic_string_view<Char> text) {
  bool negative = false;
  if (!text.empty() && (text.front() == Char('+') || text.front() == Char('-'))) {
    negative = text.front() == Char('-');
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The magnitude of the most negative value is one more than the largest one.
  const std::int64_t limit =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (const Char c : text) {
    if (c < Char('0') || c > Char('9')) return std::nullopt;
    value = value * 10 + (c - Char('0'));
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

[[noreturn]] void ThrowNotInteger(const std::string& utf8) {
  throw sv::EConvertError(sv::FormatMessage("'%s' is not a valid integer value", {utf8}));
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::u16string_view text) { return ParseInteger(text); }

std::optional<std::int32_t> TryStrToInt(std::string_view utf8) { return ParseInteger(utf8); }

std::int32_t StrToInt(std::u16string_view text) {
  if (const auto value = TryStrToInt(text)) return *value;
  ThrowNotInteger(sv::U16ToUtf8(text));
}

std::int32_t StrToInt(std::string_view utf8) {
  if (const auto value = TryStrToInt(utf8)) return *value;
  ThrowNotInteger(std::string(utf8));
}

}  // namespace mdfe::model

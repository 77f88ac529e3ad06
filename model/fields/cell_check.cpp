#include "model/fields/cell_check.h"

#include <algorithm>
#include <string>

#include "model/fields/accent_removal.h"
#include "model/fields/character_filter.h"

namespace mdfe::model {

namespace {

constexpr std::size_t kNoLimit = std::u16string::npos;
constexpr std::u16string_view kDigitCharacters = u"0123456789";

enum class Rule { Text, Decimal, Digits, TrimAndCut };

bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t LimitOf(int maxLength) {
  if (maxLength == -1) return kNoLimit;
  return maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
}

Rule RuleOfKind(char kind) {
  switch (kind) {
    case 'C': case 'c': return Rule::Text;
    case 'N': case 'n': case 'D': case 'd': return Rule::Decimal;
    default: return Rule::TrimAndCut;
  }
}

// Accents go first so that an accented letter the text set lacks (ñ, è, ä)
// keeps its plain letter instead of vanishing.
std::u16string CheckText(std::u16string_view value, std::size_t limit) {
  return fncFiltraCaracteres(fncRemoveAcentos(value), kTextCharacters, limit);
}

// Users type Brazilian numbers: "1.500,00" is fifteen hundred, "12,5" is
// 12.5, and "-12.97" keeps its sign as long as a digit or point follows it.
std::u16string CheckDecimal(std::u16string_view value, std::size_t limit) {
  const bool negative = !value.empty() && value.front() == u'-';
  std::u16string pointed(value);
  const std::size_t comma = pointed.find(u',');
  const bool brazilian = comma != std::u16string::npos && pointed.find(u',', comma + 1) == std::u16string::npos &&
                         pointed.find(u'.', comma) == std::u16string::npos;
  if (brazilian) std::erase(pointed, u'.');
  std::replace(pointed.begin(), pointed.end(), u',', u'.');
  std::u16string number = fncFiltraCaracteres(pointed, kNumericCharacters, kNoLimit);
  if (negative && !number.empty()) number.insert(number.begin(), u'-');
  if (number.size() > limit) number.resize(limit);
  return number;
}

// A code of digits typed with its mask ("38.471.926/0001-38") keeps its digits.
std::u16string CheckDigits(std::u16string_view value, std::size_t limit) {
  return fncFiltraCaracteres(value, kDigitCharacters, limit);
}

bool Check(ValueGrid& grid, std::u16string_view key, Rule rule, int maxLength) {
  const std::size_t limit = LimitOf(maxLength);
  const std::u16string cell = grid.Value(key);
  const std::u16string_view trimmed = Trim(cell);

  std::u16string value;
  switch (rule) {
    case Rule::Text: value = CheckText(trimmed, limit); break;
    case Rule::Decimal: value = CheckDecimal(trimmed, limit); break;
    case Rule::Digits: value = CheckDigits(trimmed, limit); break;
    case Rule::TrimAndCut: value.assign(trimmed.substr(0, limit)); break;
  }
  // What the filter dropped or the cut left may end or start in a blank,
  // which no pattern of the schema takes.
  value = std::u16string(Trim(value));

  grid.SetValue(key, value);
  return !value.empty();
}

}  // namespace

bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, int maxLength) {
  return Check(grid, key, RuleOfKind(kind), maxLength);
}

bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, SchemaClass schemaClass, int maxLength) {
  switch (schemaClass) {
    case SchemaClass::Digits: return Check(grid, key, Rule::Digits, maxLength);
    case SchemaClass::Decimal: return Check(grid, key, Rule::Decimal, maxLength);
    case SchemaClass::Text: break;
  }
  return Check(grid, key, RuleOfKind(kind), maxLength);
}

}  // namespace mdfe::model

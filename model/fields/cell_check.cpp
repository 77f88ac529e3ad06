#include "model/fields/cell_check.h"

#include <algorithm>
#include <string>

#include "model/fields/accent_removal.h"
#include "model/fields/character_filter.h"

namespace mdfe::model {

namespace {

constexpr std::size_t kNoLimit = std::u16string::npos;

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

// Accents go first so that an accented letter the text set lacks (ñ, è, ä)
// keeps its plain letter instead of vanishing.
std::u16string CheckText(std::u16string_view value, std::size_t limit) {
  return fncFiltraCaracteres(fncRemoveAcentos(value), kTextCharacters, limit);
}

// Users type Brazilian numbers: "12,5" means 12.5, and "-12.97" keeps its sign
// as long as a digit or point follows it.
std::u16string CheckNumber(std::u16string_view value, std::size_t limit) {
  const bool negative = !value.empty() && value.front() == u'-';
  std::u16string pointed(value);
  std::replace(pointed.begin(), pointed.end(), u',', u'.');
  std::u16string number = fncFiltraCaracteres(pointed, kNumericCharacters, kNoLimit);
  if (negative && !number.empty()) number.insert(number.begin(), u'-');
  if (number.size() > limit) number.resize(limit);
  return number;
}

}  // namespace

bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, int maxLength) {
  const std::size_t limit = LimitOf(maxLength);
  const std::u16string cell = grid.Value(key);
  const std::u16string_view trimmed = Trim(cell);

  std::u16string value;
  switch (kind) {
    case 'C': case 'c':
      value = CheckText(trimmed, limit);
      break;
    case 'N': case 'n': case 'D': case 'd':
      value = CheckNumber(trimmed, limit);
      break;
    default:
      value.assign(trimmed.substr(0, limit));
      break;
  }
  if (std::all_of(value.begin(), value.end(), IsBlank)) value.clear();

  grid.SetValue(key, value);
  return !value.empty();
}

}  // namespace mdfe::model

#include "model/fields/accent_removal.h"

#include <array>

namespace mdfe::model {

namespace {

// Each accented letter beside the plain letter that replaces it.
constexpr std::u16string_view kAccented =
    u"\u00E1\u00E9\u00ED\u00F3\u00FA\u00E0\u00E8\u00EC\u00F2\u00F9\u00E2\u00EA"
    u"\u00EE\u00F4\u00FB\u00E4\u00EB\u00EF\u00F6\u00FC\u00E3\u00F5\u00F1\u00E7"
    u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00C0\u00C8\u00CC\u00D2\u00D9\u00C2\u00CA"
    u"\u00CE\u00D4\u00DB\u00C4\u00CB\u00CF\u00D6\u00DC\u00C3\u00D5\u00D1\u00C7";
constexpr std::u16string_view kPlain =
    u"aeiouaeiouaeiouaeiouaonc"
    u"AEIOUAEIOUAEIOUAEIOUAONC";
static_assert(kAccented.size() == 48 && kPlain.size() == 48);

// All 48 letters lie in Latin-1, so one table of 256 code units covers them.
constexpr std::array<char16_t, 256> MakeTable() {
  std::array<char16_t, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<char16_t>(c);
  for (std::size_t i = 0; i < kAccented.size(); ++i) table[kAccented[i]] = kPlain[i];
  return table;
}
constexpr std::array<char16_t, 256> kTable = MakeTable();

}  // namespace

std::u16string fncRemoveAcentos(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& c : result)
    if (c < kTable.size()) c = kTable[c];
  return result;
}

}  // namespace mdfe::model

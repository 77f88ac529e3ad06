#include "model/fields/accent_removal.h"

#include <array>

namespace mdfe::model {

namespace {

// Each accented letter beside the plain letter that replaces it.
constexpr std::u16string_view kAccented =
    u"áéíóúàèìòùâê"
    u"îôûäëïöüãõñç"
    u"ÁÉÍÓÚÀÈÌÒÙÂÊ"
    u"ÎÔÛÄËÏÖÜÃÕÑÇ";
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

/*
 * Validators for the access-key fields, each answering true or false. Numbers go through
 * TryStrToInt, and state and model codes are looked up in fixed tables with IsOneOf. The CNPJ is
 * judged by its two modulo-11 check digits over its digits alone, with punctuation dropped. AAMM
 * is judged by a calendar test of its year and month.
 */
#include "signing/accesskey/key_validators.h"

#include <algorithm>
#include <string>

#include "model/fields/character_filter.h"
#include "model/fields/integer_text.h"
#include "xmlsig/core/datetime.h"
#include "xmlsig/core/text.h"

namespace mdfe::signing {

namespace {

constexpr std::size_t kCNPJDigits = 14;

bool IsOneOf(std::string_view code, const auto& table) {
  return std::find(table.begin(), table.end(), code) != table.end();
}

// Modulo-11 check digit over the weights given, 0 for a remainder of 0 or 1.
template <std::size_t N>
int CNPJCheckDigit(const int (&digits)[kCNPJDigits], const int (&weights)[N]) {
  int sum = 0;
  for (std::size_t i = 0; i < N; ++i) sum += weights[i] * digits[i];
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool fncValidaNumero(std::string_view text) {
  return model::TryStrToInt(text).has_value();
}

bool fncValidaUF(std::string_view text) {
  if (text.empty()) return false;
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return IsOneOf(upper, kUFCodes);
}

bool fncValidaCNPJ(std::string_view text) {
  const std::u16string found =
      model::fncFiltraCaracteres(sv::Utf8ToU16(text), u"0123456789", std::u16string::npos);
  if (found.empty() || found.size() > kCNPJDigits) return false;

  int d[kCNPJDigits] = {};  // a short number is filled up with zeros on the right
  for (std::size_t i = 0; i < found.size(); ++i) d[i] = found[i] - u'0';
  static constexpr int kFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  // For 11222333000181 the first sum is 102, remainder 3, digit 8 = d[12]. The second sum is 120,
  // remainder 10, digit 1 = d[13].
  const int dv1 = CNPJCheckDigit(d, kFirst);
  if (dv1 != d[12]) return false;
  return CNPJCheckDigit(d, kSecond) == d[13];  // d[12] is the first check digit here
}

bool fncValidaModelo(std::string_view text) {
  return IsOneOf(text, kModelCodes);
}

bool fncValidaAAMM(std::string_view text) {
  const std::u16string chars = sv::Utf8ToU16(text);
  // The length is counted in UTF-16 units rather than bytes, so an accented character counts once
  // and the two substr cuts fall between characters.
  if (chars.size() != 4) return false;
  const std::u16string_view view(chars);
  const auto year = model::TryStrToInt(view.substr(0, 2));
  const auto month = model::TryStrToInt(view.substr(2, 2));
  // The day is fixed at 1, so only year and month are tested. "0012" fails because its year is 0,
  // "2413" because month 13 does not exist.
  return year && month && sv::TDateTime::IsValidDate(*year, *month, 1);
}

}  // namespace mdfe::signing

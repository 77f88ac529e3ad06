#include "signing/accesskey/check_digit.h"

#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::signing {

namespace {

// The whole character a failing octet belongs to, so that the message shows
// "ç" rather than a stray half of it.
std::string CharacterAt(std::string_view text, std::size_t pos) {
  std::size_t begin = pos;
  while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
  std::size_t end = begin + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::string fncDVMDFe(std::string_view key) {
  // Weights 2 to 9 from the last digit backwards, starting over after 9. The
  // sum is kept modulo 11 as it goes, so no length of text can overflow it.
  int sum = 0;
  int weight = 2;
  for (std::size_t i = key.size(); i-- > 0;) {
    const char c = key[i];
    // A character that is no digit is no integer either: the conversion
    // error names it, in the words a clerk reads.
    if (c < '0' || c > '9')
      throw sv::EConvertError(sv::FormatMessage("'%s' não é um valor inteiro válido", {CharacterAt(key, i)}));
    sum = (sum + weight * (c - '0')) % 11;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int digit = sum < 2 ? 0 : 11 - sum;
  return std::string(1, static_cast<char>('0' + digit));
}

}  // namespace mdfe::signing

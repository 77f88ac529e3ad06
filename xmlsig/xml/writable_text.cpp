#include "xmlsig/xml/writable_text.h"

#include <cstdio>
#include <string>

#include "xmlsig/core/errors.h"

namespace sv {

std::size_t FindUnwritableChar(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0xD800) continue;  // nearly every character
    if (c < 0x20) {
      if (c == u'\t' || c == u'\n' || c == u'\r') continue;
      return i;
    }
    if (c < 0xDC00) {  // a high surrogate: its low half must follow
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        ++i;
        continue;
      }
      return i;
    }
    if (c < 0xE000 || c == 0xFFFE || c == 0xFFFF) return i;  // a low half alone, or a noncharacter
  }
  return std::u16string_view::npos;
}

void CheckWritableValue(const char* className, std::u16string_view value) {
  const std::size_t at = FindUnwritableChar(value);
  if (at == std::u16string_view::npos) return;
  char code[8];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(value[at]));
  throw EXMLDOMSyntax(std::string(className) + ": character U+" + code + " cannot be written in XML");
}

}  // namespace sv

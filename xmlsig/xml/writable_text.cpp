/*
 * Finds the first non-XML character and reports it by its UTF-16 code unit.
 */
#include "xmlsig/xml/writable_text.h"

#include <cstdio>
#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/char_classes.h"

namespace sv {

void CheckWritableValue(const char* className, std::u16string_view value) {
  const std::size_t at = FindNonXMLChar(value);
  if (at == std::u16string_view::npos) return;
  char code[8];
  // Four upper-case hex digits, so a lone surrogate shows as D800, say.
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(value[at]));
  throw EXMLDOMSyntax(std::string(className) + ": character U+" + code + " cannot be written in XML");
}

}  // namespace sv

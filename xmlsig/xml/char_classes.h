// Character classes of the XML reader, on 16-bit characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sv {

enum XmlCharClass : std::uint8_t {
  xccNameStart = 1,     // Letter, Digit, CombiningChar, Extender (XML 1.0 Appendix B), "_" and ":"
  xccNameChar = 2,      // the same plus "-" and "."
  xccSpace = 4,         // U+0020, U+0009, U+000A, U+000D
  xccPubid = 8,         // PubidChar of XML 1.0
  xccVersion = 16,      // A-Z a-z 0-9 . _ - :
  xccEncodingName = 32, // A-Z a-z 0-9 . _ -
  xccTextStop = 64,     // character 0, "&" and "<"
  xccLetter = 128,      // Letter, "_" and ":": what a name starts with in XML 1.0
};

namespace detail {
extern const std::uint8_t* const kXMLCharTable;  // 65536 entries of XmlCharClass flags
}

inline bool InCharClass(char16_t c, std::uint8_t classes) { return (detail::kXMLCharTable[c] & classes) != 0; }
inline bool IsXMLSpace(char16_t c) { return c == 0x20 || c == 0x0A || c == 0x09 || c == 0x0D; }
inline bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }
inline bool IsNameStartChar(char16_t c) { return InCharClass(c, xccNameStart); }
inline bool IsNameChar(char16_t c) { return InCharClass(c, xccNameChar); }

// The Char production of XML 1.0, on code points.
inline bool IsXMLChar(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The index of the first character of `text` outside the Char production (a
// C0 control other than tab, line feed and carriage return, U+FFFE, U+FFFF,
// a surrogate without its partner), or npos.
std::size_t FindNonXMLChar(std::u16string_view text);

// A name without a colon (NCName of Namespaces in XML), as an Id must be for
// a verifier to find its element: a Letter or "_", then name characters.
bool IsNCName(std::u16string_view text);

}  // namespace sv

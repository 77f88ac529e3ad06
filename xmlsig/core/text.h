// Conversions between the engine's 16-bit text and UTF-8, used wherever text
// crosses from the engine to the outside (messages, file names, C strings).
//
// Supplementary characters travel as surrogate pairs. Malformed input never
// throws here: an unpaired surrogate or an invalid UTF-8 sequence becomes
// U+FFFD, so these are for text the system already trusts. The XML codecs do
// their own strict decoding.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

using Octets = std::vector<std::uint8_t>;

std::u16string Utf8ToU16(std::string_view utf8);
std::string U16ToUtf8(std::u16string_view text);

// One code point, which the caller has checked is a Unicode scalar value, in
// UTF-16 (a surrogate pair above U+FFFF) or in UTF-8. PutUtf16 writes at dst,
// which has room for two units, and returns the position after what it wrote.
inline char16_t* PutUtf16(char16_t* dst, char32_t cp) {
  if (cp < 0x10000) {
    *dst++ = static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    *dst++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *dst++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  return dst;
}
// PutUtf8 writes at dst, which has room for four octets, in the same way.
inline std::uint8_t* PutUtf8(std::uint8_t* dst, char32_t cp) {
  if (cp < 0x80) {
    *dst++ = static_cast<std::uint8_t>(cp);
  } else if (cp < 0x800) {
    *dst++ = static_cast<std::uint8_t>(0xC0 | (cp >> 6));
    *dst++ = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *dst++ = static_cast<std::uint8_t>(0xE0 | (cp >> 12));
    *dst++ = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    *dst++ = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
  } else {
    *dst++ = static_cast<std::uint8_t>(0xF0 | (cp >> 18));
    *dst++ = static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F));
    *dst++ = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    *dst++ = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
  }
  return dst;
}
void AppendUtf16(std::u16string& out, char32_t cp);
void AppendUtf8(std::string& out, char32_t cp);

// ASCII-only helpers: literals and identifiers of the engine are ASCII.
std::u16string AsciiToU16(std::string_view ascii);
std::u16string UpperAscii(std::u16string_view text);
std::u16string LowerAscii(std::u16string_view text);
bool SameTextAscii(std::u16string_view a, std::u16string_view b);  // case-insensitive for a-z only
bool SameTextAscii(std::string_view a, std::string_view b);        // the same for 8-bit text

// printf-style "%s"/"%d" filling for the engine's message templates.
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace sv

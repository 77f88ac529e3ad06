// Character classes of the XML reader, on 16-bit characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How many characters at the start of text[0, count) are below U+0080.
// Inline, eight at a time: the writers call it for every piece they write.
inline std::size_t AsciiPrefixLength(const char16_t* text, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= count; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero));
    if (ascii != 0xFFFF) return i + static_cast<std::size_t>(__builtin_ctz(~ascii & 0xFFFF)) / 2;
  }
#endif
  while (i < count && text[i] < 0x80) ++i;
  return i;
}

// Writes the first `count` characters of `text`, all below U+0080, as bytes.
inline void NarrowAscii(const char16_t* text, std::size_t count, char* out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= count; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
  }
#endif
  for (; i < count; ++i) out[i] = static_cast<char>(text[i]);
}

// A name without a colon (NCName of Namespaces in XML), as an Id must be for
// a verifier to find its element: a Letter or "_", then name characters.
bool IsNCName(std::u16string_view text);

}  // namespace sv

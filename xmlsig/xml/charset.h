// Character-set converters under the XML codecs: UTF-8, UTF-16 in both byte
// orders and the 8-bit code pages, found by name or alias (any letter case)
// or by code page number. Supplementary characters are carried as surrogate
// pairs in 16-bit text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xmlsig/core/text.h"

namespace sv {

enum class DecodeResult { Ok, Invalid, Truncated };

class CharsetConverter {
public:
  CharsetConverter(std::vector<std::string> aliases, int codePage, std::string byteOrderMark);
  virtual ~CharsetConverter() = default;

  const std::vector<std::string>& Aliases() const { return aliases_; }
  const std::string& PrimaryName() const { return aliases_.front(); }
  int CodePage() const { return codePage_; }
  const std::string& ByteOrderMark() const { return bom_; }
  virtual bool IsUTF16() const { return false; }
  virtual bool IsBigEndian() const { return false; }

  // Decodes one code point from [p, p + n); returns the bytes it took, or 0
  // with result Invalid (bad bytes) or Truncated (the bytes end inside it).
  virtual std::size_t DecodeOne(const std::uint8_t* p, std::size_t n, char32_t& cp,
                                DecodeResult& result) const = 0;
  // Appends every whole character of [p, p + n) to out and returns the bytes
  // taken; stops at bad bytes (Invalid) or at an incomplete tail (Truncated).
  virtual std::size_t Decode(const std::uint8_t* p, std::size_t n, std::u16string& out,
                             DecodeResult& result) const;
  // Bytes of one code point; false when the charset has no form for it.
  virtual bool EncodeOne(char32_t cp, std::string& out) const = 0;
  // Encodes 16-bit text. A high surrogate waits in pendingHigh for its low
  // half; a lone half or an unrepresentable character becomes "?".
  virtual void Encode(const char16_t* text, std::size_t n, std::string& out, char16_t& pendingHigh) const;

  // Width in bytes of each unit when it is fixed, else 0.
  virtual int FixedUnitWidth() const { return 0; }

private:
  std::vector<std::string> aliases_;
  int codePage_;
  std::string bom_;
};

constexpr int kAnsiCodePage = 1252;  // the "ANSI" page: windows-1252

const CharsetConverter* FindCharset(std::string_view name);  // none when no converter bears the name
const CharsetConverter& CharsetByName(std::string_view name);  // ISO-8859-1 for unknown names
const CharsetConverter* CharsetByCodePage(int codePage);
const CharsetConverter& AnsiCharset();

// The code point a decoded character becomes in 16-bit text: U+FFFE is no
// character and reads as 0.
inline char16_t* PutDecoded(char16_t* dst, char32_t cp) { return PutUtf16(dst, cp == 0xFFFE ? 0 : cp); }
inline void AppendDecoded(std::u16string& out, char32_t cp) {
  char16_t units[2];
  out.append(units, PutDecoded(units, cp));
}

}  // namespace sv

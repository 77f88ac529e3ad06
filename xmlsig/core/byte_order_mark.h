// How the first bytes of an XML text say its encoding: a byte-order mark,
// or "<?" in UTF-16. The parser's codec detection (xml/codec.h) and the
// readers' look at a document's first character (file_read.h) both take
// the mark from here, so a file is judged as it will be parsed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sv {

enum class MarkedEncoding {
  None,     // no mark and no "<?" in UTF-16: the caller's encoding name decides
  Utf8,     // EF BB BF
  Utf16LE,  // FF FE, or "<?" as 3C 00 3F 00
  Utf16BE,  // FE FF, or "<?" as 00 3C 00 3F
};

struct TextStart {
  MarkedEncoding encoding = MarkedEncoding::None;
  std::size_t markLength = 0;  // bytes of the byte-order mark, which the text does not hold
};

// The start of a text whose first `count` bytes (up to 4 are looked at) are
// `bytes`. A two-byte mark needs four bytes, the third or the fourth not 0:
// FF FE 00 00 is no UTF-16.
TextStart DetectTextStart(const std::uint8_t* bytes, std::size_t count);

}  // namespace sv

/*
 * Looks at up to four leading bytes and names the encoding that a byte-order mark, or "<?" in
 * UTF-16, shows, with the mark's length to skip.
 */
#include "xmlsig/core/byte_order_mark.h"

namespace sv {

TextStart DetectTextStart(const std::uint8_t* b, std::size_t count) {
  const bool four = count >= 4;
  if (four && b[0] == 0xFE && b[1] == 0xFF && (b[2] != 0 || b[3] != 0)) return {MarkedEncoding::Utf16BE, 2};
  if (four && b[0] == 0xFF && b[1] == 0xFE && (b[2] != 0 || b[3] != 0)) return {MarkedEncoding::Utf16LE, 2};
  if (count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return {MarkedEncoding::Utf8, 3};
  // These bytes are no mark but the text's own "<?", so markLength stays 0 and the parser keeps
  // them.
  if (four && b[0] == 0 && b[1] == 0x3C && b[2] == 0 && b[3] == 0x3F) return {MarkedEncoding::Utf16BE, 0};
  if (four && b[0] == 0x3C && b[1] == 0 && b[2] == 0x3F && b[3] == 0) return {MarkedEncoding::Utf16LE, 0};
  return {};
}

}  // namespace sv

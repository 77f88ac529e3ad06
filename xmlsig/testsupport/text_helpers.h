// Text and octets for the engine's tests: both forms of text, octets from
// text and as hexadecimal, and text shaped for comparisons.
#pragma once

#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace sv::test {

inline std::u16string U(std::string_view utf8) { return Utf8ToU16(utf8); }
inline std::string N(std::u16string_view text) { return U16ToUtf8(text); }
inline std::string N(const Octets& octets) { return std::string(octets.begin(), octets.end()); }

// The octets of the text, as they are.
inline Octets Bytes(std::string_view text) { return Octets(text.begin(), text.end()); }

// Lower-case hexadecimal, no separators.
inline std::string Hex(const Octets& octets) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t o : octets) {
    text.push_back(kDigits[o >> 4]);
    text.push_back(kDigits[o & 15]);
  }
  return text;
}

// Octets of hexadecimal text in either case; anything else (blanks, colons,
// line ends, a "Modulus=" label) is passed over.
inline Octets FromHex(std::string_view hex) {
  Octets out;
  int high = -1;
  for (const char c : hex) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

// `piece` written `count` times in a row.
inline std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The text with a CR before every LF.
inline std::string WithCRLF(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The text without the blanks and line ends it ends with, as a peer's answer
// is compared.
inline std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  return text;
}

}  // namespace sv::test

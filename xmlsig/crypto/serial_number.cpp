/*
 * Formats INTEGER content octets as signed decimal or hexadecimal text. Magnitude reads the sign
 * from the top bit, negates a negative value by two's complement, and strips leading zero octets.
 * The digits then come either from Decimal or from the hexadecimal loop, and a minus sign is put
 * in front last.
 */
#include "xmlsig/crypto/serial_number.h"

#include <algorithm>
#include <cstdint>

namespace sv {

namespace {
// Magnitude of a two's-complement number, big-endian, leading zeros removed.
Octets Magnitude(const Octets& v, bool& negative) {
  // Empty octets count as zero, not as negative.
  negative = !v.empty() && (v[0] & 0x80) != 0;
  Octets m = v;
  if (negative) {  // negate: invert and add one
    for (auto& o : m) o = static_cast<std::uint8_t>(~o);
    // For example, FF 38 inverts to 00 C7 and adding one gives 00 C8 = 200, so the text is "-200".
    for (std::size_t i = m.size(); i-- > 0;)
      if (++m[i] != 0) break;
  }
  const auto first = std::find_if(m.begin(), m.end(), [](std::uint8_t o) { return o != 0; });
  m.erase(m.begin(), first);
  return m;
}

std::u16string Decimal(Octets m) {
  // Repeated division by 10^9; each remainder is a group of nine digits.
  std::vector<std::uint32_t> groups;
  while (!m.empty()) {
    std::uint64_t rest = 0;
    for (auto& o : m) {
      // `rest` is below 10^9, so shifting it left by 8 stays under 2^38 and fits in 64 bits.
      const std::uint64_t cur = (rest << 8) | o;
      o = static_cast<std::uint8_t>(cur / 1'000'000'000u);
      rest = cur % 1'000'000'000u;
    }
    groups.push_back(static_cast<std::uint32_t>(rest));
    m.erase(m.begin(), std::find_if(m.begin(), m.end(), [](std::uint8_t o) { return o != 0; }));
  }
  if (groups.empty()) return u"0";
  std::string text = std::to_string(groups.back());
  for (std::size_t i = groups.size() - 1; i-- > 0;) {
    const std::string g = std::to_string(groups[i]);
    // Each group below the top one is padded to nine digits, so 10^9 becomes "1" followed by
    // "000000000".
    text += std::string(9 - g.size(), '0') + g;
  }
  return AsciiToU16(text);
}
}  // namespace

std::u16string SerialNumberText(const Octets& serial, bool hexadecimal) {
  bool negative = false;
  const Octets m = Magnitude(serial, negative);
  std::u16string digits;
  if (hexadecimal) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    digits = u"0";
    for (std::size_t i = 0; i < m.size(); ++i) {
      // A zero high nibble is skipped only on the first octet, so 0A 1B gives "0" + "A1B". An
      // empty magnitude gives "00".
      if (i > 0 || m[i] >= 0x10) digits.push_back(kHex[m[i] >> 4]);
      digits.push_back(kHex[m[i] & 15]);
    }
    if (m.empty()) digits.push_back(u'0');
  } else {
    digits = Decimal(m);
  }
  return negative ? u"-" + digits : digits;
}

}  // namespace sv

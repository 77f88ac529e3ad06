#include "test_support.h"

namespace sv::test {

std::string Hex(const Octets& octets) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (const auto o : octets) {
    s.push_back(kHex[o >> 4]);
    s.push_back(kHex[o & 15]);
  }
  return s;
}

Octets FromHex(std::string_view hex) {
  Octets out;
  int high = -1;
  for (const char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

Octets PseudoRandom(std::size_t length, std::uint32_t seed) {
  Octets out(length);
  std::uint64_t x = 0x9E3779B97F4A7C15ull ^ seed;
  for (auto& o : out) {  // xorshift64*
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    o = static_cast<std::uint8_t>((x * 0x2545F4914F6CDD1Dull) >> 56);
  }
  return out;
}

}  // namespace sv::test

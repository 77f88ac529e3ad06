/*
 * Converts between octets and standard Base64 text through one alphabet string and a 256-entry
 * decode table built at compile time from it. Encoding fills the output with "=" in advance and
 * overwrites it group by group. Decoding gathers six-bit values into groups of four and emits up
 * to three octets per group. The check function walks the same table without building any output.
 */
#include "xmlsig/crypto/base64.h"

#include <array>

namespace sv {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kPad = -2, kLineBreak = -3, kInvalid = -1;

// Every octet value starts invalid; alphabet characters get their six-bit value, while "=" and
// CR/LF get the negative markers the decoder tests for.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t['='] = kPad;
  t['\r'] = kLineBreak;
  t['\n'] = kLineBreak;
  return t;
}
constexpr auto kDecode = MakeDecodeTable();
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> in) {
  // Four characters per started group of three. A single trailing octet 4D gives "TQ==", because
  // only its first two characters are overwritten.
  std::string out((in.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
    o += 4;
  }
  if (const std::size_t rest = in.size() - i; rest > 0) {
    const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (rest == 2 ? std::uint32_t{in[i + 1]} << 8 : 0);
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];  // the rest of the group stays "="
  }
  return out;
}

std::optional<Octets> Base64Decode(std::string_view text) {
  Octets out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0, padding = 0;
  bool finished = false;  // a padded group was the last one
  for (const char ch : text) {
    const std::int8_t v = kDecode[static_cast<unsigned char>(ch)];
    if (v == kLineBreak) continue;
    // Once a padded group has closed, only line breaks may follow.
    if (v == kInvalid || finished) return std::nullopt;
    if (v == kPad) {
      if (filled < 2) return std::nullopt;  // "=" completes a group of two or three
      ++padding;
    } else {
      if (padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(v);
      ++filled;
    }
    if (filled + padding < 4) continue;
    // Missing sextets are shifted in as zeros: "TQ==" gives group 19*64+16 = 1232, shifted by 12
    // to 5046272, whose top octet 4D is the only one pushed.
    group <<= 6 * padding;
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    finished = padding > 0;
    group = 0;
    filled = padding = 0;
  }
  // Text that ends inside a group, such as three characters without padding, fails.
  if (filled != 0 || padding != 0) return std::nullopt;
  return out;
}

bool LooksLikeBase64(std::string_view text) {
  bool padded = false;
  for (const char ch : text) {
    const std::int8_t v = kDecode[static_cast<unsigned char>(ch)];
    if (v == kInvalid) return false;
    if (v == kPad) padded = true;
    else if (v >= 0 && padded) return false;
  }
  return true;
}

}  // namespace sv

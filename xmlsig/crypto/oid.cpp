/*
 * Converts OID content octets to dotted decimal text and back. OIDText feeds the low seven bits of
 * each octet into a DecimalArc, which is a decimal digit vector with no size limit. An octet
 * without the continuation bit, or the last octet, closes the arc; the very first arc is split
 * into two before it is written. OIDFromText parses each arc as a 64-bit value and checks the
 * first two. It then writes every arc as base-128 septets, most significant first, with the high
 * bit set on all but the last septet.
 */
#include "xmlsig/crypto/oid.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace sv {

namespace {
// An arc in decimal digits, least significant first, so arcs longer than 64
// bits (UUID arcs under 2.25) still come out right.
class DecimalArc {
public:
  // Goes back to a single zero digit, so the next arc starts from the value 0.
  void Reset() { digits_.assign(1, 0); }
  void AppendBase128(std::uint8_t septet) {  // value = value * 128 + septet
    unsigned carry = septet;
    for (auto& d : digits_) {
      // A digit is at most 9 and the carry is below 128, so v stays under 1280 and the next carry
      // stays below 128.
      const unsigned v = d * 128u + carry;
      d = static_cast<std::uint8_t>(v % 10);
      carry = v / 10;
    }
    // Whatever carry is left past the top digit becomes new high digits.
    for (; carry > 0; carry /= 10) digits_.push_back(static_cast<std::uint8_t>(carry % 10));
  }
  // The first subidentifier holds two arcs, 40 * X + Y with X in 0..2: keeps Y
  // and returns X.
  int SplitFirst() {
    // One or two digits means a value below 100. For example, subidentifier 0x55 gives digits
    // {5,8}, so v is 85 and x is 2. Subtracting 80 leaves 5, and the text starts "2.5".
    if (digits_.size() <= 2) {
      const int v = digits_[0] + (digits_.size() > 1 ? digits_[1] * 10 : 0);
      const int x = v < 40 ? 0 : v < 80 ? 1 : 2;
      Subtract(x * 40);
      return x;
    }
    // Three or more digits means the value is at least 100, which already lies in the X = 2 range.
    Subtract(80);
    return 2;
  }
  std::string Text() const {
    std::string s;
    std::size_t n = digits_.size();
    while (n > 1 && digits_[n - 1] == 0) --n;
    for (std::size_t i = n; i-- > 0;) s.push_back(static_cast<char>('0' + digits_[i]));
    return s;
  }

private:
  // Schoolbook subtraction, one digit at a time. `borrow` carries both the rest of v and the
  // borrow from the digit below. SplitFirst asks only for 40·X, which does not exceed the value.
  void Subtract(int v) {
    int borrow = v;
    for (auto& d : digits_) {
      if (borrow == 0) break;
      int x = d - borrow % 10;
      borrow /= 10;
      if (x < 0) {
        x += 10;
        ++borrow;
      }
      d = static_cast<std::uint8_t>(x);
    }
  }
  std::vector<std::uint8_t> digits_{0};
};
}  // namespace

std::string OIDText(const Octets& content) {
  std::string text;
  DecimalArc arc;
  bool first = true;
  for (std::size_t i = 0; i < content.size(); ++i) {
    arc.AppendBase128(content[i] & 0x7F);
    // A set continuation bit means the arc goes on. On the final octet it is ignored, so a
    // cut-short arc is still written.
    if (content[i] & 0x80 && i + 1 < content.size()) continue;
    if (first) {
      text = std::to_string(arc.SplitFirst());
      first = false;
    }
    text += '.';
    text += arc.Text();
    arc.Reset();
  }
  return text;
}

Octets OIDFromText(std::string_view dotted) {
  std::vector<std::uint64_t> arcs;
  while (!dotted.empty()) {
    const auto dot = dotted.find('.');
    const std::string_view part = dotted.substr(0, dot);
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // An empty part (as in "1..2"), trailing non-digits, or a value past 64 bits gives empty
    // octets.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return {};
    arcs.push_back(v);
    if (dot == std::string_view::npos) break;
    dotted.remove_prefix(dot + 1);
    // A trailing dot is rejected.
    if (dotted.empty()) return {};
  }
  // X must be 0..2, and Y must be below 40 unless X is 2.
  if (arcs.size() < 2 || arcs[0] > 2 || (arcs[0] < 2 && arcs[1] >= 40)) return {};
  Octets out;
  auto put = [&out](std::uint64_t v) {
    // Ten septets hold 70 bits, which is enough for any 64-bit arc.
    std::uint8_t septets[10];
    int n = 0;
    do {
      septets[n++] = static_cast<std::uint8_t>(v & 0x7F);
      v >>= 7;
    } while (v > 0);
    while (n-- > 0) out.push_back(static_cast<std::uint8_t>(septets[n] | (n > 0 ? 0x80 : 0)));
  };
  put(arcs[0] * 40 + arcs[1]);
  for (std::size_t i = 2; i < arcs.size(); ++i) put(arcs[i]);
  return out;
}

}  // namespace sv

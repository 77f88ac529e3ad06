/*
 * Turns a certificate's UTCTime or GeneralizedTime tag into a TDateTime by reading its content
 * octets as ASCII digit pairs. Pair and Milliseconds read leniently and turn missing or non-digit
 * fields into zeros, so only the length checks and TDateTime::Encode can make a reading fail.
 */
#include "xmlsig/crypto/x509_time.h"

#include <string_view>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_tree.h"

namespace sv {

namespace {
// Two digits from position `at`; a field that is missing or not a number counts as 0.
int Pair(std::string_view s, std::size_t at) {
  // A pair that runs past the end gives 0 rather than failing: in "2301011200Z" the pair at 10
  // would need 12 characters out of 11.
  if (at + 2 > s.size()) return 0;
  const char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

// Digits of a fraction after a "." at `at`, as milliseconds (".5" is 500).
int Milliseconds(std::string_view s, std::size_t at) {
  if (at >= s.size() || s[at] != '.') return 0;
  int ms = 0, scale = 100;
  // Each digit weighs a tenth of the one before, so ".123" gives 100+20+3. Digits after the third
  // are ignored once scale reaches 0.
  for (std::size_t i = at + 1; i < s.size() && scale > 0 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
    ms += (s[i] - '0') * scale;
  return ms;
}
}  // namespace

TDateTime ReadCertificateTime(const TSvASN1CustomTag& tag) {
  const auto* simple = dynamic_cast<const TSvASN1SimpleTag*>(&tag);
  if (!simple) throw ESvCertificateError("Invalid certificate data");
  const Octets& content = simple->ContentOctets();
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());

  // Two-digit years pivot at 50: "49" is 2049 and "50" is 1950.
  if (tag.IsOfType(asn1::kUTCTime, false) && text.size() >= 6) {
    const int yy = Pair(text, 0);
    return TDateTime::Encode(yy < 50 ? 2000 + yy : 1900 + yy, Pair(text, 2), Pair(text, 4), Pair(text, 6),
                             Pair(text, 8), Pair(text, 10));
  }
  if (tag.IsOfType(asn1::kGeneralizedTime, false) && text.size() >= 8) {
    return TDateTime::Encode(Pair(text, 0) * 100 + Pair(text, 2), Pair(text, 4), Pair(text, 6), Pair(text, 8),
                             Pair(text, 10), Pair(text, 12), Milliseconds(text, 14));
  }
  throw ESvCertificateError("Invalid certificate data");
}

}  // namespace sv

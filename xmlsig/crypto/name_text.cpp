/*
 * Turns a stored distinguished name into one line of text. Each value is decoded to UTF-16
 * according to its ASN.1 string tag and then escaped for the characters that delimit name text. It
 * is prefixed by the keyword the descriptor map holds for its type, or by the type's dotted OID
 * when the map has none. When the map carries an order list, attributes are stably sorted by it
 * before writing.
 */
#include "xmlsig/crypto/name_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/descriptor_map.h"
#include "xmlsig/crypto/distinguished_name.h"
#include "xmlsig/crypto/oid.h"

namespace sv {

namespace {
constexpr std::uint8_t kUTF8String = 0x0C, kUniversalString = 0x1C, kBMPString = 0x1E;
constexpr char16_t kReplacement = 0xFFFD;

// Values past U+10FFFF and surrogate code points become U+FFFD instead of being encoded.
void AppendCodePoint(std::u16string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    out.push_back(kReplacement);
  } else {
    AppendUtf16(out, cp);
  }
}

std::u16string DecodeUtf16(const Octets& v) {
  std::size_t i = 0;
  bool little = false;
  // An FE FF or FF FE mark picks the byte order and is skipped; without a mark the octets are read
  // big-endian.
  if (v.size() >= 2 && ((v[0] == 0xFE && v[1] == 0xFF) || (v[0] == 0xFF && v[1] == 0xFE))) {
    little = v[0] == 0xFF;
    i = 2;
  }
  std::u16string units;
  for (; i + 1 < v.size(); i += 2)
    units.push_back(static_cast<char16_t>(little ? v[i] | (v[i + 1] << 8) : (v[i] << 8) | v[i + 1]));
  if (i < v.size()) units.push_back(kReplacement);  // an odd octet left over
  // Surrogates only in proper pairs, so that the text converts cleanly later.
  std::u16string out;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const char16_t c = units[k];
    // A high surrogate followed by a low one is kept as a pair (D83D DE00); any other surrogate
    // unit becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF) {
      out.push_back(c);
      out.push_back(units[++k]);
    } else {
      out.push_back(c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
  }
  return out;
}

std::u16string DecodeUtf32(const Octets& v) {
  std::size_t i = 0;
  bool little = false;
  // Only the full four-octet marks FF FE 00 00 and 00 00 FE FF are recognised; text without either
  // is read big-endian.
  if (v.size() >= 4 && v[0] == 0xFF && v[1] == 0xFE && v[2] == 0 && v[3] == 0) {
    little = true;
    i = 4;
  } else if (v.size() >= 4 && v[0] == 0 && v[1] == 0 && v[2] == 0xFE && v[3] == 0xFF) {
    i = 4;
  }
  std::u16string out;
  for (; i + 3 < v.size(); i += 4) {
    const std::uint32_t cp =
        little ? std::uint32_t{v[i]} | (std::uint32_t{v[i + 1]} << 8) | (std::uint32_t{v[i + 2]} << 16) |
                     (std::uint32_t{v[i + 3]} << 24)
               : (std::uint32_t{v[i]} << 24) | (std::uint32_t{v[i + 1]} << 16) | (std::uint32_t{v[i + 2]} << 8) |
                     std::uint32_t{v[i + 3]};
    AppendCodePoint(out, cp);
  }
  // One to three leftover octets give a single U+FFFD.
  if (i < v.size()) out.push_back(kReplacement);
  return out;
}

char16_t HexDigit(unsigned v) { return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + v - 10); }
}  // namespace

std::u16string DecodeNameValue(const Octets& value, std::uint8_t tag) {
  switch (tag) {
    case kUTF8String: return Utf8ToU16(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
    case kBMPString: return DecodeUtf16(value);
    case kUniversalString: return DecodeUtf32(value);
    // Any other tag, including the 04 stored for constructed values, maps each octet to the code
    // unit of the same value.
    default: return std::u16string(value.begin(), value.end());
  }
}

std::u16string RDNValueText(const TSvRelativeDistinguishedName& name, int i) {
  return DecodeNameValue(name.EntryValue(i), name.EntryTag(i));
}

std::u16string EscapeRDNValue(std::u16string_view value) {
  // lead and trail bound the part between leading and trailing characters up to 0x20, so spaces
  // inside the value stay plain.
  std::size_t lead = 0;
  while (lead < value.size() && value[lead] <= 0x20) ++lead;
  std::size_t trail = value.size();
  while (trail > lead && value[trail - 1] <= 0x20) --trail;

  std::u16string out;
  out.reserve(value.size() + 8);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    // Control characters anywhere, and spaces at either end, become a backslash and two uppercase
    // hex digits: " a " gives "\20a\20".
    if (c < 0x20 || (c == 0x20 && (i < lead || i >= trail))) {
      out.push_back(u'\\');
      out.push_back(HexDigit(c >> 4));
      out.push_back(HexDigit(c & 15));
      continue;
    }
    switch (c) {
      case u'#':
        // A "#" needs escaping only as the first character.
        if (i == 0) out.push_back(u'\\');
        break;
      case u',': case u'=': case u'+': case u'<': case u'>': case u'\\': case u';': case u'"':
        out.push_back(u'\\');
        break;
      default: break;
    }
    out.push_back(c);
  }
  return out;
}

std::u16string DistinguishedNameText(const TSvRelativeDistinguishedName& name) {
  return DistinguishedNameText(name, DescriptorMap());
}

std::u16string DistinguishedNameText(const TSvRelativeDistinguishedName& name, const TSvXMLDescriptorMap& map) {
  const int count = name.EntryCount();
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // The default map has no order list, so its entries stay in reading order.
  if (!map.Order().empty()) {
    std::vector<int> position(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) position[static_cast<std::size_t>(i)] = map.OrderPosition(name.EntryType(i));
    // Unlisted types rank at the list size, after every listed one, and stable_sort keeps reading
    // order among equals; with the alternative order, CN, C, E come out as E, CN, C.
    auto rank = [&](int i) {
      const int p = position[static_cast<std::size_t>(i)];
      return p < 0 ? static_cast<int>(map.Order().size()) : p;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
  }

  std::u16string text;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    // EntryGroup is not consulted, so attributes sharing one RDN are separated by ", " like all
    // others.
    if (k > 0) text += u", ";
    const Octets& type = name.EntryType(i);
    if (const std::u16string* keyword = map.FirstKeyword(type)) text += *keyword;
    else text += AsciiToU16(OIDText(type));
    text += u'=';
    text += EscapeRDNValue(RDNValueText(name, i));
  }
  return text;
}

}  // namespace sv

/*
 * Converts between UTF-8 and UTF-16 without throwing, turning each malformed lead byte or unpaired
 * surrogate into U+FFFD, and adds ASCII-only case helpers and a template filler. Both decoders
 * pass each accepted code point to AppendUtf16 or AppendUtf8, which write it through PutUtf16 or
 * PutUtf8 into a small stack buffer and append the units that were written.
 */
#include "xmlsig/core/text.h"

namespace sv {

namespace {
constexpr char16_t kReplacement = 0xFFFD;
}  // namespace

void AppendUtf16(std::u16string& out, char32_t cp) {
  char16_t units[2];
  // PutUtf16 returns the end of what it wrote, so the pointer pair appends one or two units.
  out.append(units, PutUtf16(units, cp));
}

void AppendUtf8(std::string& out, char32_t cp) {
  std::uint8_t octets[4];
  out.append(reinterpret_cast<const char*>(octets), static_cast<std::size_t>(PutUtf8(octets, cp) - octets));
}

std::u16string Utf8ToU16(std::string_view s) {
  std::u16string out;
  // UTF-16 never has more units than the UTF-8 has bytes (one byte gives one unit, four bytes give
  // two), so this reserve is enough.
  out.reserve(s.size());
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra;
    std::uint32_t cp, min;
    // 110xxxxx leads two bytes, 1110xxxx three and 11110xxx four; min is the smallest code point
    // that needs that length, so an overlong form is caught; a continuation byte or F8–FF as lead
    // becomes U+FFFD on its own.
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
    else { out.push_back(kReplacement); ++i; continue; }
    // A sequence cut short by the end of the text is a bad continuation too:
    // the lead byte alone becomes U+FFFD and the bytes after it stay.
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The sequence would run past the end of the text.
      if (i + k >= n) { ok = false; break; }
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // An overlong form, a value above U+10FFFF or an encoded surrogate (ED A0 80 gives D800)
    // fails; only i moves on by one, so the bytes after the lead are decoded again as their own
    // characters.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += extra + 1;
  }
  return out;
}

std::string U16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t cp = s[i];
    // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::u16string AsciiToU16(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

std::u16string UpperAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

std::u16string LowerAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

bool SameTextAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    // Only a-z are folded; every other unit must match exactly.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only "%s" and "%d" are placeholders, and any other "%" is copied as it is; a placeholder
    // past the last argument is dropped, and arguments left over are ignored.
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      if (next != args.end()) out += *next++;
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

}  // namespace sv

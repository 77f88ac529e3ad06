/*
 * Converts between bytes and 16-bit text for UTF-8, UTF-16 in either byte order and three
 * single-byte code pages, and keeps one shared instance of each converter in a table built on
 * first use. The base class decodes and encodes one code point at a time through DecodeOne and
 * EncodeOne. Each converter overrides Decode, and UTF-8 also Encode, with bulk loops that handle
 * common ranges directly and fall back to the per-character path for everything else, errors
 * included. Name lookup compares ASCII letters without case against each converter's aliases in
 * table order, and CharsetByName and AnsiCharset fall back to ISO-8859-1.
 */
#include "xmlsig/xml/charset.h"

#include <array>
#include <cstring>
#include <memory>

#include "xmlsig/xml/char_classes.h"

namespace sv {

CharsetConverter::CharsetConverter(std::vector<std::string> aliases, int codePage,
                                         std::string byteOrderMark)
    : aliases_(std::move(aliases)), codePage_(codePage), bom_(std::move(byteOrderMark)) {}

std::size_t CharsetConverter::Decode(const std::uint8_t* p, std::size_t n, std::u16string& out,
                                        DecodeResult& result) const {
  // Stops at the first code point DecodeOne rejects, leaving result as DecodeOne set it; the count
  // covers only bytes of whole characters already appended, so a caller can keep the rest for a
  // later call.
  std::size_t done = 0;
  // DecodeOne writes result only on failure, so Ok must be set here for a run that ends cleanly.
  result = DecodeResult::Ok;
  while (done < n) {
    char32_t cp = 0;
    const std::size_t used = DecodeOne(p + done, n - done, cp, result);
    if (used == 0) return done;
    AppendDecoded(out, cp);
    done += used;
  }
  return done;
}

void CharsetConverter::Encode(const char16_t* text, std::size_t n, std::string& out,
                                 char16_t& pendingHigh) const {
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    char32_t cp = c;
    // A high half left by the previous piece pairs with a low half at the start of this one; e.g.
    // D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (pendingHigh != 0) {
      const char16_t high = pendingHigh;
      pendingHigh = 0;
      if (c >= 0xDC00 && c <= 0xDFFF) {
        cp = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (c - 0xDC00);
        if (!EncodeOne(cp, out)) out.push_back('?');
        continue;
      }
      // After the '?' the current character still takes the normal path below, so it is not lost.
      out.push_back('?');  // the high half had no partner
    }
    // UTF-16 needs two bytes even for ASCII, so its code pages skip the one-byte shortcut.
    if (c < 0x80 && codePage_ != 1200 && codePage_ != 1201) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // Held until the next character, which may only arrive in the next call.
    if (c >= 0xD800 && c <= 0xDBFF) {
      pendingHigh = c;
      continue;
    }
    if ((c >= 0xDC00 && c <= 0xDFFF)) {
      out.push_back('?');
      continue;
    }
    // U+FFFE is dropped, not replaced by '?'.
    if (c == 0xFFFE) continue;  // no character: nothing is written
    if (!EncodeOne(cp, out)) out.push_back('?');
  }
}

namespace {

class TSvUTF8Converter final : public CharsetConverter {
public:
  TSvUTF8Converter() : CharsetConverter({"utf-8", "utf8"}, 65001, "\xEF\xBB\xBF") {}

  std::size_t DecodeOne(const std::uint8_t* p, std::size_t n, char32_t& cp,
                        DecodeResult& result) const override {
    const std::uint8_t c = p[0];
    if (c < 0x80) {
      cp = c;
      return 1;
    }
    std::size_t extra;
    char32_t min;
    // C0 and C1 could only start overlong two-byte forms and F5 to FF only values above U+10FFFF,
    // so they are Invalid along with stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
      min = 0x10000;
    } else {
      result = DecodeResult::Invalid;
      return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      // Running out is checked before each continuation byte, so a sequence whose present bytes
      // are all well formed reports Truncated, not Invalid.
      if (k >= n) {
        result = DecodeResult::Truncated;
        return 0;
      }
      if ((p[k] & 0xC0) != 0x80) {
        result = DecodeResult::Invalid;
        return 0;
      }
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    // e.g. E0 80 80 builds 0, below the 0x800 minimum, and F4 90 80 80 builds 0x110000; both are
    // Invalid, as are encoded surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      result = DecodeResult::Invalid;
      return 0;
    }
    return extra + 1;
  }

  std::size_t Decode(const std::uint8_t* p, std::size_t n, std::u16string& out,
                     DecodeResult& result) const override {
    result = DecodeResult::Ok;
    // Every byte gives at most one character: size once, trim at the end.
    const std::size_t old = out.size();
    out.resize(old + n);
    char16_t* const begin = out.data() + old;
    char16_t* dst = begin;
    std::size_t i = 0;
    while (i < n) {
      // ASCII, sixteen and then eight bytes at a time while no byte has its high bit set.
#if defined(__SSE2__)
      while (i + 16 <= n) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Any byte with its high bit set ends the block; unpacking with zero widens the sixteen
        // bytes into sixteen 16-bit units.
        if (_mm_movemask_epi8(bytes) != 0) break;
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), _mm_unpackhi_epi8(bytes, zero));
        dst += 16;
        i += 16;
      }
#endif
      while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        // The same high-bit test on eight bytes at once, for builds without SSE2 and for tails
        // under sixteen bytes.
        if ((word & 0x8080808080808080ull) != 0) break;
        for (std::size_t k = 0; k < 8; ++k) dst[k] = p[i + k];
        dst += 8;
        i += 8;
      }
      while (i < n && p[i] < 0x80) *dst++ = p[i++];
      if (i == n) break;
      // The two- and three-byte forms of the Basic Multilingual Plane inline.
      const std::uint8_t c = p[i];
      // Leads C2 to DF can't be overlong, so a two-byte form needs only its continuation byte
      // checked.
      if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
        *dst++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
        i += 2;
        continue;
      }
      if ((c & 0xF0) == 0xE0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
        const char32_t cp = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
        // Overlong three-byte forms and surrogates fall through to DecodeOne, which reports them;
        // U+FFFE reads as 0 here just as PutDecoded makes it.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
          *dst++ = cp == 0xFFFE ? char16_t{0} : static_cast<char16_t>(cp);
          i += 3;
          continue;
        }
      }
      // Everything else, errors included.
      char32_t cp = 0;
      const std::size_t used = DecodeOne(p + i, n - i, cp, result);
      // result keeps DecodeOne's error; out is trimmed below and only the bytes before the failing
      // sequence are counted.
      if (used == 0) break;
      dst = PutDecoded(dst, cp);
      i += used;
    }
    out.resize(old + static_cast<std::size_t>(dst - begin));
    return i;
  }

  void Encode(const char16_t* text, std::size_t n, std::string& out, char16_t& pendingHigh) const override {
    // Runs of ASCII go straight into the output; everything else takes the general path.
    std::size_t i = 0;
    while (i < n) {
      // With a high half pending, the next character must take the base path even if it is ASCII,
      // so it can pair up or force the '?'.
      if (pendingHigh == 0) {
        const std::size_t run = AsciiPrefixLength(text + i, n - i);
        if (run > 0) {
          const std::size_t old = out.size();
          out.resize(old + run);
          NarrowAscii(text + i, run, out.data() + old);
          i += run;
          if (i == n) return;
        }
      }
      // j takes at least one character, so a pending half followed by ASCII still advances; the
      // run then takes every following non-ASCII unit.
      std::size_t j = i + 1;
      while (j < n && text[j] >= 0x80) ++j;
      CharsetConverter::Encode(text + i, j - i, out, pendingHigh);
      i = j;
    }
  }

  bool EncodeOne(char32_t cp, std::string& out) const override {
    AppendUtf8(out, cp);
    return true;
  }
};

class TSvUTF16Converter final : public CharsetConverter {
public:
  explicit TSvUTF16Converter(bool bigEndian)
      : CharsetConverter(bigEndian ? std::vector<std::string>{"utf-16BE", "utf16be", "unicodefffe"}
                                      : std::vector<std::string>{"utf-16", "utf-16le", "utf16", "utf16le",
                                                                 "unicode", "ucs-2"},
                            bigEndian ? 1201 : 1200, bigEndian ? std::string("\xFE\xFF", 2)
                                                               : std::string("\xFF\xFE", 2)),
        big_(bigEndian) {}

  bool IsUTF16() const override { return true; }
  bool IsBigEndian() const override { return big_; }
  int FixedUnitWidth() const override { return 2; }

  char16_t Unit(const std::uint8_t* p) const {
    return big_ ? static_cast<char16_t>((p[0] << 8) | p[1]) : static_cast<char16_t>(p[0] | (p[1] << 8));
  }

  std::size_t DecodeOne(const std::uint8_t* p, std::size_t n, char32_t& cp,
                        DecodeResult& result) const override {
    if (n < 2) {
      result = DecodeResult::Truncated;
      return 0;
    }
    const char16_t u = Unit(p);
    if (u >= 0xDC00 && u <= 0xDFFF) {
      result = DecodeResult::Invalid;
      return 0;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (n < 4) {
        result = DecodeResult::Truncated;
        return 0;
      }
      const char16_t low = Unit(p + 2);
      if (low < 0xDC00 || low > 0xDFFF) {
        result = DecodeResult::Invalid;
        return 0;
      }
      cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
      return 4;
    }
    cp = u;
    return 2;
  }

  std::size_t Decode(const std::uint8_t* p, std::size_t n, std::u16string& out,
                     DecodeResult& result) const override {
    result = DecodeResult::Ok;
    // Every two bytes give at most one unit: size once, trim at the end.
    const std::size_t old = out.size();
    out.resize(old + n / 2);
    char16_t* const begin = out.data() + old;
    char16_t* dst = begin;
    std::size_t i = 0;
    // A lone odd byte at the end never enters the loop and is reported as Truncated below.
    while (i + 1 < n) {
      const char16_t u = Unit(p + i);
      // Other units are copied straight; surrogates and U+FFFE go through DecodeOne and
      // PutDecoded, which pairs halves and turns U+FFFE into 0.
      if (u < 0xD800 || (u > 0xDFFF && u != 0xFFFE)) {
        *dst++ = u;
        i += 2;
        continue;
      }
      char32_t cp = 0;
      const std::size_t used = DecodeOne(p + i, n - i, cp, result);
      if (used == 0) break;
      dst = PutDecoded(dst, cp);
      i += used;
    }
    out.resize(old + static_cast<std::size_t>(dst - begin));
    if (result == DecodeResult::Ok && i < n) result = DecodeResult::Truncated;
    return i;
  }

  bool EncodeOne(char32_t cp, std::string& out) const override {
    auto put = [&](char16_t u) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      if (big_) {
        out.push_back(hi);
        out.push_back(lo);
      } else {
        out.push_back(lo);
        out.push_back(hi);
      }
    };
    char16_t units[2];
    // A supplementary code point becomes two units, each written in this converter's byte order.
    const char16_t* const end = PutUtf16(units, cp);
    for (const char16_t* u = units; u != end; ++u) put(*u);
    return true;
  }

private:
  bool big_;
};

// An 8-bit code page: bytes below 0x80 are ASCII; the upper half comes from a table.
class TSvSingleByteConverter final : public CharsetConverter {
public:
  TSvSingleByteConverter(std::vector<std::string> aliases, int codePage, const std::array<char16_t, 128>& upper)
      : CharsetConverter(std::move(aliases), codePage, ""), upper_(upper) {}

  int FixedUnitWidth() const override { return 1; }

  // Every byte maps to some character, so this never fails and reads only p[0].
  std::size_t DecodeOne(const std::uint8_t* p, std::size_t, char32_t& cp, DecodeResult&) const override {
    cp = p[0] < 0x80 ? p[0] : upper_[p[0] - 0x80];
    return 1;
  }

  std::size_t Decode(const std::uint8_t* p, std::size_t n, std::u16string& out,
                     DecodeResult& result) const override {
    result = DecodeResult::Ok;
    const std::size_t old = out.size();
    out.resize(old + n);
    char16_t* dst = out.data() + old;
    for (std::size_t i = 0; i < n; ++i) dst[i] = p[i] < 0x80 ? p[i] : upper_[p[i] - 0x80];
    return n;
  }

  bool EncodeOne(char32_t cp, std::string& out) const override {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      return true;
    }
    // Linear search of the upper half where the first matching byte wins; a code point missing
    // from the table returns false, which Encode turns into '?'.
    for (std::size_t i = 0; i < 128; ++i)
      if (upper_[i] == cp) {
        out.push_back(static_cast<char>(0x80 + i));
        return true;
      }
    return false;
  }

private:
  std::array<char16_t, 128> upper_;
};

// Byte 0x80 + i is code point 0x80 + i, so the upper half is the identity.
std::array<char16_t, 128> Latin1Upper() {
  std::array<char16_t, 128> t{};
  for (int i = 0; i < 128; ++i) t[i] = static_cast<char16_t>(0x80 + i);
  return t;
}

std::array<char16_t, 128> Windows1252Upper() {
  // 0x80-0x9F differ from ISO-8859-1; the five undefined bytes keep their C1 value.
  static constexpr char16_t k80[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  auto t = Latin1Upper();
  // Index i is byte 0x80 + i, so indices 0 to 31 cover bytes 0x80 to 0x9F.
  for (int i = 0; i < 32; ++i) t[i] = k80[i];
  return t;
}

std::array<char16_t, 128> Latin9Upper() {
  auto t = Latin1Upper();
  const std::pair<int, char16_t> changes[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                              {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};
  // byte - 0x80 turns each listed byte into its table index.
  for (const auto& [byte, ch] : changes) t[byte - 0x80] = ch;
  return t;
}

// Order matters: FindCharset returns the first converter with a matching alias and
// CharsetByCodePage the first with a matching number.
struct Charsets {
  std::vector<std::unique_ptr<CharsetConverter>> all;
  const CharsetConverter* latin1 = nullptr;

  Charsets() {
    all.push_back(std::make_unique<TSvUTF8Converter>());
    all.push_back(std::make_unique<TSvUTF16Converter>(false));
    all.push_back(std::make_unique<TSvUTF16Converter>(true));
    all.push_back(std::make_unique<TSvSingleByteConverter>(
        std::vector<std::string>{"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1", "cp819", "ibm819",
                                 "iso-ir-100", "csisolatin1"},
        28591, Latin1Upper()));
    // Taken right after the push so it points at the ISO-8859-1 converter, the fallback of
    // CharsetByName and AnsiCharset.
    latin1 = all.back().get();
    all.push_back(std::make_unique<TSvSingleByteConverter>(
        std::vector<std::string>{"windows-1252", "cp1252", "x-cp1252", "ansi"}, 1252, Windows1252Upper()));
    all.push_back(std::make_unique<TSvSingleByteConverter>(
        std::vector<std::string>{"iso-8859-15", "iso8859-15", "iso_8859-15", "latin-9", "latin9", "l9"}, 28605,
        Latin9Upper()));
  }
};

const Charsets& TheCharsets() {
  // A function-local static is initialized once, even under concurrent first calls, and lives
  // until program exit.
  static const Charsets charsets;
  return charsets;
}

// Only A to Z are folded, so names differing in any other character never match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// e.g. "UTF8" matches the alias "utf8"; a name in no alias list gives nullptr.
const CharsetConverter* FindCharset(std::string_view name) {
  for (const auto& c : TheCharsets().all)
    for (const auto& alias : c->Aliases())
      if (SameName(alias, name)) return c.get();
  return nullptr;
}

const CharsetConverter& CharsetByName(std::string_view name) {
  const CharsetConverter* c = FindCharset(name);
  return c != nullptr ? *c : *TheCharsets().latin1;
}

const CharsetConverter* CharsetByCodePage(int codePage) {
  for (const auto& c : TheCharsets().all)
    if (c->CodePage() == codePage) return c.get();
  return nullptr;
}

const CharsetConverter& AnsiCharset() {
  const CharsetConverter* c = CharsetByCodePage(kAnsiCodePage);
  return c != nullptr ? *c : *TheCharsets().latin1;
}

}  // namespace sv

#include "transmission/webservices/reply_decoding.h"

#include <array>
#include <cstdint>
#include <utility>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::transmission {

namespace {

struct NamedCharacter {
  std::string_view name;  // without "&" and ";"
  std::string_view utf8;
};

// The five of XML, then the 26 Latin-1 ones some authorizers send.
constexpr std::array<NamedCharacter, 31> kNamedCharacters = {{
    {"amp", "&"},     {"lt", "<"},      {"gt", ">"},      {"quot", "\""},   {"apos", "'"},
    {"aacute", "á"},  {"Aacute", "Á"},  {"acirc", "â"},   {"Acirc", "Â"},   {"atilde", "ã"},
    {"Atilde", "Ã"},  {"agrave", "à"},  {"Agrave", "À"},  {"eacute", "é"},  {"Eacute", "É"},
    {"ecirc", "ê"},   {"Ecirc", "Ê"},   {"iacute", "í"},  {"Iacute", "Í"},  {"oacute", "ó"},
    {"Oacute", "Ó"},  {"otilde", "õ"},  {"Otilde", "Õ"},  {"ocirc", "ô"},   {"Ocirc", "Ô"},
    {"uacute", "ú"},  {"Uacute", "Ú"},  {"uuml", "ü"},    {"Uuml", "Ü"},    {"ccedil", "ç"},
    {"Ccedil", "Ç"},
}};
constexpr std::size_t kLatinFirst = 5;

// The code point of "#123" or "#x7B"; none for anything that is no
// character XML allows.
std::optional<char32_t> CharacterReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return std::nullopt;
  const bool hex = body[1] == 'x';
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
  }
  const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                       (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
  return allowed ? std::optional<char32_t>(value) : std::nullopt;
}

// Replaces "&name;" for the named characters [first, last) (and, when
// `references`, character references); everything else stays.
std::string Unescape(std::string_view text, std::size_t first, std::size_t last, bool references) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    i = amp + 1;
    // No name or reference is longer than this; looking no further keeps a
    // text full of ampersands from being scanned again for each of them.
    const std::size_t semicolon = text.substr(i, 11).find(';');
    if (semicolon == std::string_view::npos) {
      out.push_back('&');
      continue;
    }
    const std::string_view body = text.substr(i, semicolon);
    bool replaced = false;
    for (std::size_t k = first; k < last && !replaced; ++k) {
      if (kNamedCharacters[k].name == body) {
        out.append(kNamedCharacters[k].utf8);
        replaced = true;
      }
    }
    if (!replaced && references) {
      if (const auto cp = CharacterReference(body)) {
        sv::AppendUtf8(out, *cp);
        replaced = true;
      }
    }
    if (replaced) {
      i += semicolon + 1;
    } else {
      out.push_back('&');
    }
  }
  out.append(text.substr(i));
  return out;
}

// How the tags of an element are written: as markup, or escaped as text.
struct TagDelimiters {
  std::string_view open, close;
};
constexpr TagDelimiters kMarkup{"<", ">"};
constexpr TagDelimiters kEscaped{"&lt;", "&gt;"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether a tag's name ends right at `at`: a blank, the closing delimiter or "/".
bool NameEndsAt(std::string_view text, std::size_t at, const TagDelimiters& d) {
  return at < text.size() && (IsBlank(text[at]) || text[at] == '/' || text.substr(at).starts_with(d.close));
}

// The end (one past the closing delimiter) of the tag whose name ends at
// `from`, skipping quoted attribute values; npos when the tag does not end.
std::size_t TagEnd(std::string_view text, std::size_t from, const TagDelimiters& d, bool* emptyElement) {
  char quote = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (text.substr(i).starts_with(d.close)) {
      *emptyElement = i > from && text[i - 1] == '/';
      return i + d.close.size();
    } else if (c == '<') {
      return std::string_view::npos;  // a new tag began: this one never ended
    }
  }
  return std::string_view::npos;
}

// The first element `name` written with these delimiters, from its start tag
// to its matching end tag (nested elements of the same name counted).
std::optional<std::pair<std::size_t, std::size_t>> FindElement(std::string_view text, std::string_view name,
                                                               const TagDelimiters& d) {
  if (name.empty()) return std::nullopt;
  const std::string startTag = std::string(d.open) + std::string(name);
  const std::string endTag = std::string(d.open) + "/" + std::string(name);
  std::size_t start = text.find(startTag);
  while (start != std::string_view::npos && !NameEndsAt(text, start + startTag.size(), d))
    start = text.find(startTag, start + 1);
  if (start == std::string_view::npos) return std::nullopt;

  bool empty = false;
  std::size_t at = TagEnd(text, start + startTag.size(), d, &empty);
  if (at == std::string_view::npos) return std::nullopt;
  if (empty) return std::pair(start, at - start);

  // The next start and end tags are looked up again only once `at` has
  // passed them, so a long reply is scanned a bounded number of times.
  int depth = 1;
  std::size_t nextStart = text.find(startTag, at), nextEnd = text.find(endTag, at);
  while (depth > 0) {
    if (nextEnd == std::string_view::npos) return std::nullopt;
    if (nextStart < nextEnd) {
      at = nextStart + startTag.size();
      if (NameEndsAt(text, at, d)) {
        at = TagEnd(text, at, d, &empty);
        if (at == std::string_view::npos) return std::nullopt;
        if (!empty) ++depth;
      }
    } else {
      at = nextEnd + endTag.size();
      if (NameEndsAt(text, at, d)) {
        std::size_t close = at;
        while (close < text.size() && IsBlank(text[close])) ++close;
        if (text.substr(close).starts_with(d.close)) {
          at = close + d.close.size();
          --depth;
        }
      }
    }
    if (nextStart < at) nextStart = text.find(startTag, at);
    if (nextEnd < at) nextEnd = text.find(endTag, at);
  }
  return std::pair(start, at - start);
}

// Whether the element reads as a document of its own under the engine's
// strict reading, the one the signing road uses.
bool LoadsStrictly(std::string_view element) {
  const auto document = sv::TSvXMLDOMDocument::Create();
  document->SetReadMode(sv::XmlReadMode::Strict);
  try {
    document->LoadFromBytes(element, u"utf-8");
  } catch (const sv::ESvError&) {
    return false;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0, minimum = 0;
    if (c >= 0xC2 && c <= 0xDF) length = 2, cp = c & 0x1F, minimum = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) length = 3, cp = c & 0x0F, minimum = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) length = 4, cp = c & 0x07, minimum = 0x10000;
    else return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto continuation = static_cast<unsigned char>(text[i + k]);
      if ((continuation & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (continuation & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string fncConverteEntidades(std::string_view text) {
  // The Latin-1 names last, so that an escaped "&amp;eacute;" also becomes "é".
  return Unescape(Unescape(text, 0, kLatinFirst, true), kLatinFirst, kNamedCharacters.size(), false);
}

std::string fncExtraiElemento(std::string_view text, std::string_view name) {
  const auto found = FindElement(text, name, kMarkup);
  return found ? std::string(text.substr(found->first, found->second)) : std::string();
}

std::optional<std::string> ExtractResultElement(std::string_view replyBody, std::string_view name) {
  std::optional<std::string> element;
  if (const auto markup = FindElement(replyBody, name, kMarkup)) {
    element = Unescape(replyBody.substr(markup->first, markup->second), kLatinFirst, kNamedCharacters.size(), false);
  } else if (const auto escaped = FindElement(replyBody, name, kEscaped)) {
    element = fncConverteEntidades(replyBody.substr(escaped->first, escaped->second));
  }
  if (element && (!IsValidUtf8(*element) || !LoadsStrictly(*element))) element.reset();
  return element;
}

}  // namespace mdfe::transmission

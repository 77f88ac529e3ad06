#include "transmission/webservices/message_file.h"

#include <exception>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/codec.h"
#include "xmlsig/xml/stream.h"

namespace mdfe::transmission {

namespace {

// A declaration is short; one that goes on longer than this is not read for its encoding.
constexpr std::size_t kDeclarationLimit = 512;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The characters from the reading position up to and including the "?>"
// that ends an XML declaration, as far as they decode; "" without one.
std::u16string Declaration(sv::TSvXMLCodec& codec) {
  std::u16string text;
  try {
    while (text.size() < kDeclarationLimit && !codec.IsEOF()) {
      text.push_back(codec.ReadChar());
      if (text.size() == 6 && (text.substr(0, 5) != u"<?xml" || !IsBlank(text[5]))) return {};
      if (text.ends_with(u"?>")) return text;
    }
  } catch (const std::exception&) {
    // A character that does not decode: the declaration, if any, ends before it.
  }
  return {};
}

// The value of encoding="..." in a declaration; "" when it names none.
std::u16string DeclaredEncoding(std::u16string_view declaration) {
  std::size_t at = declaration.find(u"encoding");
  if (at == std::u16string_view::npos) return {};
  at += 8;
  while (at < declaration.size() && IsBlank(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != u'=') return {};
  ++at;
  while (at < declaration.size() && IsBlank(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != u'"' && declaration[at] != u'\'')) return {};
  const char16_t quote = declaration[at++];
  const std::size_t end = declaration.find(quote, at);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(declaration.substr(at, end - at));
}

std::string Lower(std::u16string_view name) {
  std::string lower;
  for (const char16_t c : name) lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c + 32) : static_cast<char>(c));
  return lower;
}

// Whether the text holds what no XML text may: a NUL, or half of a surrogate pair.
bool HoldsNulOrLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0) return true;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> DecodeMessageFile(std::string_view bytes) {
  sv::BytesViewStream stream(bytes);
  // No mark and no declaration: UTF-8, as XML has it.
  std::unique_ptr<sv::TSvXMLCodec> codec = sv::DetectCodec(stream, u"utf-8");
  const std::int64_t textStart = stream.Position();
  const bool marked = textStart != 0 || codec->Converter()->IsUTF16();

  const std::u16string declared = DeclaredEncoding(Declaration(*codec));
  if (!declared.empty()) {
    const sv::CharsetConverter* named = sv::FindCharset(sv::U16ToUtf8(declared));
    if (!named) return std::nullopt;
    if (marked) {
      // The mark decides; the declaration may only agree with it ("UTF-16" names no byte order).
      const sv::CharsetConverter* detected = codec->Converter();
      const std::string lower = Lower(declared);
      const bool agrees = named == detected || (detected->IsUTF16() && (lower == "utf-16" || lower == "utf16"));
      if (!agrees) return std::nullopt;
    } else {
      std::unique_ptr<sv::TSvXMLCodec> next = sv::CreateCodecByName(declared);
      sv::TransferStream(*codec, *next);
      codec = std::move(next);
    }
  }
  codec->SetPosition(textStart);
  std::u16string text;
  if (!codec->ReadRemaining(text).empty() || HoldsNulOrLoneSurrogate(text)) return std::nullopt;
  return sv::U16ToUtf8(text);
}

}  // namespace mdfe::transmission

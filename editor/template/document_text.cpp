#include "editor/template/document_text.h"

#include <cstdint>
#include <string_view>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/charset.h"

namespace mdfe::editor {

namespace {

struct Encoding {
  const sv::CharsetConverter* converter;
  std::size_t markLength;
  bool fromMark;  // a byte-order mark or "<?" in UTF-16 fixed it; the declaration cannot change it
};

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

Encoding FromFirstBytes(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return {sv::FindCharset("utf-8"), 3, true};
  if (StartsWith(bytes, "\xFF\xFE"sv)) return {sv::FindCharset("utf-16le"), 2, true};
  if (StartsWith(bytes, "\xFE\xFF"sv)) return {sv::FindCharset("utf-16be"), 2, true};
  if (StartsWith(bytes, "<\0?\0"sv)) return {sv::FindCharset("utf-16le"), 0, true};
  if (StartsWith(bytes, "\0<\0?"sv)) return {sv::FindCharset("utf-16be"), 0, true};
  return {sv::FindCharset("utf-8"), 0, false};
}

// The encoding named in the declaration at the start of `bytes` (read in
// ASCII, which every encoding without a mark shares for it), or empty.
std::string DeclaredEncoding(std::string_view bytes) {
  if (!StartsWith(bytes, "<?xml")) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t name = declaration.find("encoding");
  if (name == std::string_view::npos) return {};
  std::size_t at = declaration.find_first_of("\"'", name);
  if (at == std::string_view::npos) return {};
  const std::size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  ++at;
  return std::string(declaration.substr(at, end - at));
}

}  // namespace

std::string DocumentText(std::string bytes) {
  Encoding encoding = FromFirstBytes(bytes);
  if (!encoding.fromMark) {
    const std::string declared = DeclaredEncoding(bytes);
    // Unknown names read as ISO-8859-1, as the parser reads them.
    if (!declared.empty()) encoding.converter = &sv::CharsetByName(declared);
  }
  const sv::CharsetConverter& converter = *encoding.converter;
  const bool utf8 = &converter == sv::FindCharset("utf-8");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();

  // Decoded in slices, so no whole 16-bit copy of a large file is ever held.
  constexpr std::size_t kSlice = 1 << 16;
  std::string out;
  std::u16string chars;
  bool changed = encoding.markLength != 0 || !utf8;
  std::size_t at = encoding.markLength;
  while (at < size) {
    chars.clear();
    sv::DecodeResult result = sv::DecodeResult::Ok;
    const std::size_t slice = std::min(kSlice, size - at);
    std::size_t used = converter.Decode(data + at, slice, chars, result);
    if (result == sv::DecodeResult::Truncated && at + slice < size && used < slice) {
      result = sv::DecodeResult::Ok;  // the slice cut a character: the next slice starts with it
    } else if (result != sv::DecodeResult::Ok) {
      if (!changed) out.assign(bytes, 0, at);
      changed = true;
      chars += u'\uFFFD';
      const std::size_t unit = converter.FixedUnitWidth() > 0 ? static_cast<std::size_t>(converter.FixedUnitWidth()) : 1;
      used += std::min(unit, size - at - used);
    }
    if (changed) out += sv::U16ToUtf8(chars);
    at += used;
  }
  if (!changed) return bytes;
  return out;
}

}  // namespace mdfe::editor

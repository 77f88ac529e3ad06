/*
 * Tests DocumentText, which turns a file's bytes into UTF-8 text. A table covers byte order marks,
 * encoding declarations, UTF-16 in both byte orders, invalid bytes and empty input. A second test
 * places multi-byte characters across the 64 KiB slice boundaries. Utf16 builds the UTF-16 inputs
 * from a u16string.
 */
#include "editor/template/document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace mdfe::editor {
namespace {

using namespace std::string_literals;

// Writes each code unit as two bytes, high byte first when bigEndian, with an optional FEFF mark
// ahead of them. Little-endian u'ç' (0x00E7) becomes E7 00. A supplementary character is already
// two surrogate units in the u16string.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark) {
  std::string out;
  auto put = [&](char16_t c) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  if (mark) put(u'\uFEFF');
  for (char16_t c : text) put(c);
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  std::string text;
};

TEST(DocumentText, DecodesAsTheDocumentDeclaresIt) {
  const Case cases[] = {
      {"UTF-8 without a declaration", "<a>São</a>", "<a>São</a>"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF<a>São</a>", "<a>São</a>"},
      {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o Jo\xE3o</a>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>São João</a>"},
      {"in single quotes, any letter case", "<?xml version='1.0' encoding='iso-8859-1'?><a>\xC7</a>",
       "<?xml version='1.0' encoding='iso-8859-1'?><a>Ç</a>"},
      {"windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 \x93x\x94</a>",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>€ “x”</a>"},
      {"an unknown name reads as ISO-8859-1", "<?xml version=\"1.0\" encoding=\"x-nada\"?><a>\xE9</a>",
       "<?xml version=\"1.0\" encoding=\"x-nada\"?><a>é</a>"},
      {"UTF-16LE with its mark", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>São</a>", false, true),
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>São</a>"},
      {"UTF-16BE with its mark", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>ação</a>", true, true),
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>ação</a>"},
      {"UTF-16LE without a mark", Utf16(u"<?xml version=\"1.0\"?><a>Ω</a>", false, false),
       "<?xml version=\"1.0\"?><a>Ω</a>"},
      {"a supplementary character in UTF-16", Utf16(u"<a>\U0001F69A</a>", false, true), "<a>\U0001F69A</a>"},
      {"the mark wins over the declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"},
      {"bytes that are no UTF-8", "<a>\xFF\xC3</a>", "<a>\uFFFD\uFFFD</a>"},
      {"a text that ends inside a character", "<a>\xC3", "<a>\uFFFD"},
      {"empty", "", ""},
  };
  // The case's description is streamed into the failure message, naming which row failed.
  for (const Case& c : cases) EXPECT_EQ(DocumentText(c.bytes), c.text) << c.what;
}

// The text is decoded in slices: a character across a slice's end stays whole.
TEST(DocumentText, CharactersAcrossSlicesStayWhole) {
  // In UTF-8, 65535 'a' bytes put the two-byte 'ç' across bytes 65535 and 65536. In UTF-16, the
  // 2-byte mark plus 32767 units make 65536 bytes, so the characters start right at the boundary.
  for (std::size_t before : {65535u, 65534u, 131071u}) {
    const std::string utf8 = std::string(before, 'a') + "çã€\U0001F69A" + std::string(70000, 'b');
    EXPECT_EQ(DocumentText(utf8), utf8) << before;
    std::u16string wide(before / 2, u'a');
    wide += u"çã€\U0001F69A";
    wide += std::u16string(40000, u'b');
    const std::string expected = std::string(before / 2, 'a') + "çã€\U0001F69A" + std::string(40000, 'b');
    // The UTF-16 input must come out as the same text in UTF-8, supplementary character included.
    EXPECT_EQ(DocumentText(Utf16(wide, false, true)), expected) << before;
  }
}

}  // namespace
}  // namespace mdfe::editor

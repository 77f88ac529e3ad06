/*
 * Tests how text becomes shown lines: TextLines keeps the text's own breaks and wraps long lines
 * at the width, while MarkupLines puts each XML construct on its own line, indented by nesting
 * depth. Shown renders each line as indentation plus text so that each case is compared whole. The
 * last test checks wrapping and layout on a single-line document of several megabytes.
 */
#include "editor/template/shown_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mdfe::editor {
namespace {

// Each line as its indentation (two blanks a step) and its text.
std::vector<std::string> Shown(const ShownLines& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.Count(); ++i)
    out.push_back(std::string(lines.At(i).depth * 2, ' ') + std::string(lines.Text(i)));
  return out;
}

struct Case {
  const char* what;
  std::string text;
  std::size_t width;
  std::vector<std::string> lines;
};

TEST(ShownLines, TextLinesAreTheTextsOwnCutToTheWidth) {
  // A cut goes right after a ">" near the width, else at the width, backing off so that a two-byte
  // "ç" is never split: width 9 holds four of them (8 bytes).
  const Case cases[] = {
      {"lines as they are", "<a>\n<b/>\n</a>", 80, {"<a>", "<b/>", "</a>"}},
      {"CR LF and a lone CR end lines; an empty line stays", "x\r\n\ry\n\nz\n", 80, {"x", "", "y", "", "z"}},
      {"a long line goes on in the next, cut after a \">\" near the end",
       "<aa>1</aa><bb>2</bb><cc>3</cc>", 12, {"<aa>1</aa>", "<bb>2</bb>", "<cc>3</cc>"}},
      {"no \">\" near the end: cut at the width", "abcdefghijklmnopqrst", 8, {"abcdefgh", "ijklmnop", "qrst"}},
      {"never inside a UTF-8 character", "ççççç", 9, {"çççç", "ç"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(TextLines(c.text, c.width)), c.lines) << c.what;
}

TEST(ShownLines, MarkupLinesLayTheDocumentOutByItsMarkup) {
  // In the cut case the width covers the text after the indentation, so each piece is ten bytes
  // behind two blanks. Surplus end tags keep the depth at zero.
  const Case cases[] = {
      {"one element per line, indented, an element of text on its line",
       "<?xml version=\"1.0\"?><MDFe xmlns=\"x\"><ide><cUF>29</cUF><e/><e a=\"1\"/></ide></MDFe>",
       80,
       {"<?xml version=\"1.0\"?>", "<MDFe xmlns=\"x\">", "  <ide>", "    <cUF>29</cUF>", "    <e/>",
        "    <e a=\"1\"/>", "  </ide>", "</MDFe>"}},
      {"blank text between tags is not shown", "<a>\n  <b>1</b>\n\t<c/>\n</a>\n", 80, {"<a>", "  <b>1</b>", "  <c/>", "</a>"}},
      {"a \">\" inside an attribute value", "<a t=\"x>y\"><b/></a>", 80, {"<a t=\"x>y\">", "  <b/>", "</a>"}},
      {"comments, instructions and CDATA on lines of their own",
       "<a><!-- n <b> --><?pi x?><![CDATA[<q>]]><b>t</b></a>", 80,
       {"<a>", "  <!-- n <b> -->", "  <?pi x?>", "  <![CDATA[<q>]]>", "  <b>t</b>", "</a>"}},
      {"mixed text stands on its line", "<a>x<b>1</b>y</a>", 80, {"<a>", "  x", "  <b>1</b>", "  y", "</a>"}},
      {"a document type with an internal subset", "<!DOCTYPE a [<!ENTITY e \"1\">]><a/>", 80,
       {"<!DOCTYPE a [<!ENTITY e \"1\">]>", "<a/>"}},
      {"text with line breaks goes on at the margin", "<a><b>1\n2</b></a>", 80, {"<a>", "  <b>1", "2</b>", "</a>"}},
      {"a long line is cut", "<a><b>0123456789abcdef</b></a>", 10, {"<a>", "  <b>0123456", "  789abcdef<", "  /b>", "</a>"}},
      {"markup that does not end runs to the end", "<a><b>1</b><!-- open", 80, {"<a>", "  <b>1</b>", "  <!-- open"}},
      {"more end tags than start tags", "</x></y><a/>", 80, {"</x>", "</y>", "<a/>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(MarkupLines(c.text, c.width)), c.lines) << c.what;
}

TEST(ShownLines, LongestCountsCharactersAndIndentation) {
  // "çãõé" is eight bytes but four characters; "<b>ção</b>" is ten characters plus two blanks at
  // depth 1.
  EXPECT_EQ(TextLines("ab\nçãõé\n").Longest(), 4u);
  EXPECT_EQ(MarkupLines("<a><b>ção</b></a>").Longest(), 2u + 10u);
  EXPECT_EQ(TextLines("").Count(), 0u);
}

// A document written on one line, as the writer writes it, of more than a
// few megabytes: no line longer than the width, nothing lost or repeated.
TEST(ShownLines, ADocumentOnOneLineBecomesLinesOfTheWidth) {
  std::string text = "<MDFe>";
  std::size_t elements = 0;
  // Elements are added until the text reaches 3 MiB, and they are counted to predict the markup
  // line count.
  for (; text.size() < (3u << 20); ++elements)
    text += "<infNFe><chNFe>35240312345678000190550010000012341000012345</chNFe></infNFe>";
  text += "</MDFe>";
  const ShownLines raw = TextLines(text);
  std::string joined;
  for (std::size_t i = 0; i < raw.Count(); ++i) {
    // Each piece stays within kShownLineWidth, and joining the pieces must give back the text
    // exactly.
    ASSERT_LE(raw.At(i).length, kShownLineWidth);
    joined += raw.Text(i);
  }
  EXPECT_EQ(joined, text);
  const ShownLines markup = MarkupLines(text);
  // Two lines for MDFe's tags, plus three per infNFe: its start tag, its chNFe element and its end
  // tag.
  EXPECT_EQ(markup.Count(), 2 + 3 * elements);
  EXPECT_EQ(markup.Text(2), "<chNFe>35240312345678000190550010000012341000012345</chNFe>");
  EXPECT_EQ(markup.At(2).depth, 2u);
}

}  // namespace
}  // namespace mdfe::editor

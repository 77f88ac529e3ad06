/*
 * Tests of XmlViewText, which lays out XML bytes for display. Each element, comment or declaration
 * goes on its own line, indented two spaces per depth, and each line ends in "\n". An element
 * holding only text stays on one line, and entity escapes are written as they were read.
 * Whitespace between elements in the input is dropped, so any input indentation gives the same
 * layout. Input that does not parse is shown after a message line.
 */
#include "editor/template/xml_view_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe::editor {
namespace {

TEST(XmlViewText, LaysTheDocumentOutOneElementPerLine) {
  const std::string bytes =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
      "<infMDFe versao=\"3.00\" Id=\"MDFe1\"><ide><cUF>29</cUF><tpAmb>2</tpAmb></ide><infModal versaoModal=\"3.00\"/>"
      "<!-- nota --><infAdic><infCpl>a &lt; b &amp; c</infCpl></infAdic></infMDFe></MDFe>";
  EXPECT_EQ(XmlViewText(bytes),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\n"
            "  <infMDFe versao=\"3.00\" Id=\"MDFe1\">\n"
            "    <ide>\n"
            "      <cUF>29</cUF>\n"
            "      <tpAmb>2</tpAmb>\n"
            "    </ide>\n"
            "    <infModal versaoModal=\"3.00\"/>\n"
            "    <!-- nota -->\n"
            "    <infAdic>\n"
            "      <infCpl>a &lt; b &amp; c</infCpl>\n"
            "    </infAdic>\n"
            "  </infMDFe>\n"
            "</MDFe>\n");
}

TEST(XmlViewText, IndentedInputGivesTheSameLayout) {
  // Spaces, a tab and newlines between elements are all discarded and replaced by the fixed
  // two-space layout.
  EXPECT_EQ(XmlViewText("<a>\n   <b>1</b>\n\t<c/>\n</a>\n"), "<a>\n  <b>1</b>\n  <c/>\n</a>\n");
}

TEST(XmlViewText, DeepDocumentsNeedNoRecursion) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "<e>";
  bytes += "x";
  for (int i = 0; i < 200; ++i) bytes += "</e>";
  const std::string shown = XmlViewText(bytes);
  // The root is at depth 0, so the innermost of 200 nested elements is at depth 199 and has 199 *
  // 2 = 398 spaces before it.
  EXPECT_NE(shown.find(std::string(199 * 2, ' ') + "<e>x</e>\n"), std::string::npos);
  // The root's closing tag is written at depth 0, and the output ends with a newline.
  EXPECT_TRUE(shown.ends_with("\n</e>\n"));
}

TEST(XmlViewText, TextThatDoesNotParseIsShownAsItIs) {
  // The input is malformed because <b> is never closed before </a>.
  const std::string shown = XmlViewText("<a><b></a>");
  EXPECT_TRUE(shown.starts_with("O arquivo XML não pode ser exibido: "));
  // The message is followed by a blank line and then the input bytes exactly as given.
  EXPECT_TRUE(shown.ends_with("\n\n<a><b></a>"));
}

}  // namespace
}  // namespace mdfe::editor

/*
 * Pins down the line rules both functions share: SplitLines breaks at CR LF, LF or a lone CR, and
 * JoinLines ends every line with CR LF, the last one included.
 */
#include "platform/strings/text_lines.h"

#include <gtest/gtest.h>

namespace mdfe::platform {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, SplitBreaksAtEveryKindOfLineEnd) {
  // A line end at the very end adds no empty line, so "\r\n" gives one empty line and "a\n\nb\n"
  // gives three lines.
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},  // a lone CR, then CR LF
      {"a\n\nb\n", {"a", "", "b"}},
      {"\xEF\xBB\xBF<a/>\r\n", {"\xEF\xBB\xBF<a/>"}},  // no byte-order-mark handling
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

TEST(TextLines, JoinEndsEveryLineWithCRLF) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"<a>", "  <b/>", "</a>"}), "<a>\r\n  <b/>\r\n</a>\r\n");
  EXPECT_EQ(JoinLines(SplitLines("x\ny")), "x\r\ny\r\n");
}

}  // namespace
}  // namespace mdfe::platform

/*
 * Tests the UTF-8 and UTF-16 conversions and FormatMessage: a round trip keeps a supplementary
 * character as a surrogate pair, malformed input becomes U+FFFD one lead byte at a time without
 * swallowing the bytes after it, and placeholders fill in order.
 */
#include "xmlsig/core/text.h"

#include <gtest/gtest.h>

namespace sv {
namespace {

TEST(Text, Utf8RoundTripKeepsSurrogatePairs) {
  // Five code points; U+1F600 needs two units, D83D DE00, so the UTF-16 text has 6.
  const std::string utf8 = "aç€😀z";
  const std::u16string wide = Utf8ToU16(utf8);
  ASSERT_EQ(wide.size(), 6u);
  EXPECT_EQ(wide[3], 0xD83D);
  EXPECT_EQ(wide[4], 0xDE00);
  EXPECT_EQ(U16ToUtf8(wide), utf8);
}

TEST(Text, MalformedInputBecomesReplacementCharacter) {
  EXPECT_EQ(Utf8ToU16("\xC3"), u"\xFFFD");
  // C0 AF would give 0x2F, below the two-byte minimum 0x80, so the lead is replaced, and AF alone
  // is a continuation with no lead.
  EXPECT_EQ(Utf8ToU16("\xC0\xAF"), u"\xFFFD\xFFFD");       // overlong
  EXPECT_EQ(U16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");        // lone surrogate
}

TEST(Text, TruncatedSequenceKeepsTheBytesAfterIt) {
  struct Case {
    std::string_view utf8;
    std::u16string_view wide;
  };
  const Case cases[] = {
      {"x\xE2" "a", u"x\xFFFD" "a"},              // three-byte lead, one byte left
      {"\xF0" "ab", u"\xFFFD" "ab"},              // four-byte lead, two bytes left
      {"\xF0\x9F" "a", u"\xFFFD\xFFFD" "a"},      // lead and continuation, then ASCII
      {"\xE2\x82", u"\xFFFD\xFFFD"},            // cut at the end of the text
      {"a\xC3", u"a\xFFFD"},
      {"€\xE2", u"€\xFFFD"},
  };
  // With "\xF0\x9F" "a", F0 fails at "a" and gives U+FFFD, then 9F is a stray continuation and
  // gives another, then "a" is kept.
  for (const Case& c : cases)
    EXPECT_EQ(Utf8ToU16(c.utf8), c.wide) << testing::PrintToString(std::string(c.utf8));
}

TEST(Text, FormatMessageFillsInOrder) {
  EXPECT_EQ(FormatMessage("Index out of bounds (%d).", {"7"}), "Index out of bounds (7).");
  EXPECT_EQ(FormatMessage("Can not assign %s to %s", {"nil", "TSvRelativeDistinguishedName"}),
            "Can not assign nil to TSvRelativeDistinguishedName");
}

}  // namespace
}  // namespace sv

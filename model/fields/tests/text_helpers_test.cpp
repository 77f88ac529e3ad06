/*
 * Tests the field text helpers: the character filter with its two allowed sets, accent removal,
 * left zero padding, and integer parsing from UTF-16 and UTF-8 text. Each test runs a table of
 * inputs against expected outputs. A failing case prints its input through U8, so non-ASCII text
 * shows readably.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "model/fields/accent_removal.h"
#include "model/fields/character_filter.h"
#include "model/fields/integer_text.h"
#include "model/fields/zero_fill.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::model {
namespace {

// Converts UTF-16 to UTF-8 so gtest can print the text; the filter table also compares through it.
std::string U8(std::u16string_view s) { return sv::U16ToUtf8(s); }

TEST(CharacterFilter, TextSetHoldsTheNinetyTwoCharacters) {
  const std::set<char16_t> distinct(kTextCharacters.begin(), kTextCharacters.end());
  // Matching the size and the distinct count proves the set holds no duplicate character.
  EXPECT_EQ(kTextCharacters.size(), 92u);
  EXPECT_EQ(distinct.size(), 92u);
  // Filtering the set by itself must return it whole and in order.
  EXPECT_EQ(fncFiltraCaracteres(kTextCharacters, kTextCharacters), kTextCharacters);
  EXPECT_EQ(kNumericCharacters, u"0123456789.");
}

TEST(CharacterFilter, KeepsAllowedCharactersAsTheyAre) {
  struct Case {
    std::u16string text, allowed, expected;
  };
  // Each expected text keeps the characters exactly as written in the input. Rejected characters
  // vanish without leaving a gap.
  const Case cases[] = {
      // a to z pass through their upper case but stay lower case.
      {u"abc xyz", std::u16string(kTextCharacters), u"abc xyz"},
      // Accented letters of the set pass in both cases; others do not.
      {u"çÇèñäÿ", std::u16string(kTextCharacters), u"çÇ"},
      {u"a:b'c(d)e|f", std::u16string(kTextCharacters), u"abcdef"},
      {u"\"`~\\", std::u16string(kTextCharacters), u"\"`~\\"},
      {u"12,5 kg", std::u16string(kNumericCharacters), u"125"},
      {u"12.50", std::u16string(kNumericCharacters), u"12.50"},
      {u"", std::u16string(kNumericCharacters), u""},
      // A set beyond Latin-1 works too.
      {u"a€b€", u"€", u"€€"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(fncFiltraCaracteres(c.text, c.allowed)), U8(c.expected)) << U8(c.text);
}

// With no limit argument the result stops at 255 kept characters. Passing npos lifts the limit, so
// all 300 come back.
TEST(CharacterFilter, StopsAtItsLimit) {
  const std::u16string text(300, u'A');
  EXPECT_EQ(fncFiltraCaracteres(text, kTextCharacters), std::u16string(255, u'A'));
  EXPECT_EQ(fncFiltraCaracteres(text, kTextCharacters, 10), std::u16string(10, u'A'));
  EXPECT_EQ(fncFiltraCaracteres(text, kTextCharacters, std::u16string::npos), text);
  // The limit counts what is kept, not what is read.
  EXPECT_EQ(fncFiltraCaracteres(u"::a::b::c", kTextCharacters, 2), u"ab");
}

TEST(AccentRemoval, ReplacesEachLetterOfTheTable) {
  const std::u16string accented =
      u"áéíóúàèìòùâê"
      u"îôûäëïöüãõñç"
      u"ÁÉÍÓÚÀÈÌÒÙÂÊ"
      u"ÎÔÛÄËÏÖÜÃÕÑÇ";
  // Each of the 48 letters becomes its base letter in place, with lower case staying lower and
  // upper case staying upper.
  EXPECT_EQ(fncRemoveAcentos(accented),
            u"aeiouaeiouaeiouaeiouaonc"
            u"AEIOUAEIOUAEIOUAEIOUAONC");
}

TEST(AccentRemoval, LeavesEverythingElseAndTheLength) {
  // y with diaeresis, o with stroke, sharp s, the euro sign and a surrogate
  // pair are not in the table.
  const std::u16string others = u"xyz 09:;ÿØß€😀\u00A0";  // ends in a no-break space
  EXPECT_EQ(fncRemoveAcentos(others), others);
  const std::u16string mixed = u"São João 😀 Ñ";
  const std::u16string plain = fncRemoveAcentos(mixed);
  // One UTF-16 unit replaces one, and the surrogate pair passes untouched, so the length never
  // changes.
  EXPECT_EQ(plain.size(), mixed.size());
  EXPECT_EQ(plain, u"Sao Joao 😀 N");
}

TEST(ZeroFill, PadsOnTheLeftAndNeverCuts) {
  struct Case {
    std::u16string text;
    std::size_t width;
    std::u16string expected;
  };
  // Width 0 empties even "7". Text as long as the width, or longer ("1234" at width 3), comes back
  // whole.
  const Case cases[] = {
      {u"7", 3, u"007"},         {u"1234", 3, u"1234"},
      {u"7", 0, u""},            {u"", 2, u"00"},
      {u"123", 9, u"000000123"}, {u"1", 1, u"1"},
      {u"12345678", 8, u"12345678"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fncZerosEsquerda(c.text, c.width), c.expected) << U8(c.text) << " / " << c.width;
}

TEST(IntegerText, AcceptsAnOptionalSignAndDecimalDigitsOnly) {
  struct Case {
    std::u16string text;
    std::optional<std::int32_t> expected;
  };
  // The accepted range is exactly int32: one past either end fails. Leading zeros are fine, but
  // spaces, hex prefixes and a decimal point are not.
  const Case cases[] = {
      {u"0", 0},
      {u"2", 2},
      {u"+7", 7},
      {u"-12", -12},
      {u"000123", 123},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"+", std::nullopt},
      {u"-", std::nullopt},
      {u" 1", std::nullopt},
      {u"1 ", std::nullopt},
      {u"0x1F", std::nullopt},
      {u"$1F", std::nullopt},
      {u"1.0", std::nullopt},
      {u"12a", std::nullopt},
      {u"\uFF11", std::nullopt},  // a full-width digit is no decimal digit here
  };
  for (const Case& c : cases) EXPECT_EQ(TryStrToInt(c.text), c.expected) << U8(c.text);
}

TEST(IntegerText, ConversionErrorNamesTheText) {
  EXPECT_EQ(StrToInt(u"-5"), -5);
  try {
    StrToInt(u"dois");
    FAIL() << "no error raised";
  } catch (const sv::EConvertError& e) {
    // The message quotes the offending text as given.
    EXPECT_STREQ(e.what(), "'dois' is not a valid integer value");
  }
  // UTF-8 text: the same value and the same message, with the octets as given.
  EXPECT_EQ(StrToInt(std::string_view("-5")), -5);
  // The third text is a single byte that is not complete UTF-8, yet the message must still carry
  // it unchanged.
  for (const std::string_view text : {std::string_view("dois"), std::string_view("ç"), std::string_view("\xC3")}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error raised for " << text;
    } catch (const sv::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace mdfe::model

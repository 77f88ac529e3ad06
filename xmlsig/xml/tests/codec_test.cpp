/*
 * Tests of the codecs that turn bytes into UTF-16 units and back. DetectCodec picks a codec from a
 * byte order mark, from the bytes of "<?" in UTF-16, or from a name, and leaves the codec
 * positioned after the mark. Codecs made by CreateCodecByName are checked one character at a time
 * through ReadChar and in bulk through ReadRemaining, which must agree, and also for their errors
 * and their written bytes after BeginWrite. A counting converter shows when a codec decodes again
 * or reuses its cache of decoded characters. TransferStream moves a stream, its position and its
 * ownership from one codec to another.
 */
#include <gtest/gtest.h>

#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/codec.h"

namespace sv {
namespace {

using test::ErrorOf;
using test::N;

// A UTF-8 converter that counts how often it decodes.
class CountingConverter : public TSvCharsetConverter {
public:
  CountingConverter() : TSvCharsetConverter({"counting"}, 0, ""), inner_(CharsetByName("utf-8")) {}
  // Each decode is counted before it is passed on to the UTF-8 converter; calls is mutable because
  // DecodeOne is const.
  std::size_t DecodeOne(const std::uint8_t* p, std::size_t n, char32_t& cp, TSvDecodeResult& r) const override {
    ++calls;
    return inner_.DecodeOne(p, n, cp, r);
  }
  bool EncodeOne(char32_t cp, std::string& out) const override { return inner_.EncodeOne(cp, out); }
  mutable int calls = 0;

private:
  const TSvCharsetConverter& inner_;
};

std::string EncodingName(TSvXMLCodec& codec) { return N(codec.GetEncodingName()); }

TEST(DetectCodec, ByMarkByLessThanQuestionAndByName) {
  struct Case {
    std::string bytes;
    std::u16string name;
    std::string encoding;
    std::int64_t position;
  };
  // The position is where reading starts: 2 after a UTF-16 mark, 3 after a UTF-8 mark and 0
  // otherwise. A mark overrides the given name, an empty name with no mark gives windows-1252, and
  // an unknown name gives iso-8859-1.
  const Case cases[] = {
      {std::string("\xFE\xFF\x00<", 4), u"", "utf-16BE", 2},
      {std::string("\xFF\xFE<\x00", 4), u"", "utf-16", 2},
      {"\xEF\xBB\xBF<a/>", u"iso-8859-1", "utf-8", 3},
      {std::string("\x00<\x00?", 4), u"", "utf-16BE", 0},
      {std::string("<\x00?\x00", 4), u"", "utf-16", 0},
      {std::string("\xFF\xFE\x00\x00", 4), u"utf-8", "utf-8", 0},  // not taken as UTF-16
      {"<a/>", u"", "windows-1252", 0},
      {"<a/>", u"UTF8", "utf-8", 0},
      {"<a/>", u"ISO-8859-15", "iso-8859-15", 0},
      {"<a/>", u"no-such-charset", "iso-8859-1", 0},
      {std::string("<\x00a\x00", 4), u"", "windows-1252", 0},  // UTF-16 without "<?" is not recognised
      {"\xFF\xFE", u"utf-8", "utf-8", 0},                         // two bytes are not enough for a mark
  };
  for (const auto& c : cases) {
    TSvMemoryStream s(c.bytes);
    auto codec = DetectCodec(s, c.name);
    EXPECT_EQ(EncodingName(*codec), c.encoding) << c.encoding;
    EXPECT_EQ(codec->GetPosition(), c.position) << c.encoding;
  }
}

TEST(CreateCodecByName, ChoosesTheCodecClass) {
  struct Case {
    std::u16string name;
    std::string encoding;
  };
  const Case cases[] = {{u"UTF-8", "utf-8"},        {u"utf8", "utf-8"},         {u"UTF-16", "utf-16"},
                        {u"utf-16le", "utf-16"},    {u"UTF16LE", "utf-16"},     {u"utf-16BE", "utf-16BE"},
                        {u"utf16be", "utf-16BE"},   {u"ISO-8859-1", "iso-8859-1"}, {u"latin1", "iso-8859-1"},
                        {u"CP1252", "windows-1252"}, {u"whatever", "iso-8859-1"}};
  for (const auto& c : cases) EXPECT_EQ(EncodingName(*CreateCodecByName(c.name)), c.encoding) << N(c.name);
  EXPECT_NE(dynamic_cast<TSvXMLUnicodeCodec*>(CreateCodecByName(u"utf-16be").get()), nullptr);
  EXPECT_NE(dynamic_cast<TSvXML8BitCodec*>(CreateCodecByName(u"iso-8859-1").get()), nullptr);
}

TEST(Codec, ReadCharDecodesEveryEncoding) {
  struct Case {
    std::u16string name;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {u"utf-8", "a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC"},
      {u"utf-8", "\xF0\x9F\x98\x80!", u"\U0001F600!"},  // a supplementary character as a surrogate pair
      {u"utf-8", "\xEF\xBB\xBFx", u"\uFEFFx"},           // U+FEFF inside a stream is an ordinary character
      {u"utf-8", "\xEF\xBF\xBE", std::u16string(1, u'\0')},  // U+FFFE is no character
      {u"utf-16", std::string("a\x00\x3D\xD8\x00\xDE", 6), u"a\U0001F600"},
      {u"utf-16be", std::string("\x00" "a\x20\xAC", 4), u"a\u20AC"},
      {u"windows-1252", "\x80\x81\x9F\xE9", u"\u20AC\u0081\u0178\u00E9"},
      {u"iso-8859-1", "\x80\xE9", u"\u0080\u00E9"},
      {u"iso-8859-15", "\xA4\xBD", u"\u20AC\u0153"},
  };
  for (const auto& c : cases) {
    TSvMemoryStream s(c.bytes);
    auto codec = CreateCodecByName(c.name);
    codec->SetStream(&s);
    std::u16string got;
    while (!codec->IsEOF()) got.push_back(codec->ReadChar());
    EXPECT_EQ(got, c.text) << N(c.name);
    // The bulk path gives the same characters.
    TSvMemoryStream s2(c.bytes);
    auto bulk = CreateCodecByName(c.name);
    bulk->SetStream(&s2);
    std::u16string all;
    // ReadRemaining returns an empty string on success and the error message otherwise, as the
    // error test relies on.
    EXPECT_EQ(bulk->ReadRemaining(all), "");
    EXPECT_EQ(all, c.text) << N(c.name);
  }
}

TEST(Codec, DecodingErrors) {
  struct Case {
    std::u16string name;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {u"utf-8", "", "TSvXMLCodec: unexpected end of file"},
      {u"utf-8", "\xC3", "TSvXMLCodec: unexpected end of file"},
      {u"utf-8", "\xFF" "abc", "Invalid char"},
      {u"utf-8", "\xC0\xAF", "Invalid char"},          // overlong
      {u"utf-8", "\xED\xA0\x80", "Invalid char"},      // an encoded surrogate
      {u"utf-16", std::string("\x00\xDC", 2), "Invalid char"},  // a lone low surrogate
      {u"utf-16", "a", "TSvXMLCodec: unexpected end of file"},
  };
  for (const auto& c : cases) {
    TSvMemoryStream s(c.bytes);
    auto codec = CreateCodecByName(c.name);
    codec->SetStream(&s);
    try {
      codec->ReadChar();
      ADD_FAILURE() << c.message;
    } catch (const ESvXMLEncodingError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    TSvMemoryStream s2(c.bytes);
    auto bulk = CreateCodecByName(c.name);
    bulk->SetStream(&s2);
    std::u16string all;
    // The empty input is checked only through ReadChar.
    if (!c.bytes.empty()) {
      EXPECT_EQ(bulk->ReadRemaining(all), c.message);
    }
  }
}

TEST(Codec, SteppingBackReusesTheCacheWithoutDecoding) {
  CountingConverter counting;
  TSvMemoryStream s("ab\xC3\xA9" "cd");
  TSvXMLUTF8Codec codec(&s);
  codec.SetConverter(counting);
  EXPECT_EQ(codec.ReadChar(), u'a');  // first position: the window starts here
  EXPECT_EQ(codec.ReadChar(), u'b');
  EXPECT_EQ(codec.ReadChar(), u'\u00E9');
  EXPECT_EQ(codec.GetPosition(), 4);
  // Reading a, b and é fills the cache, and the count after them is the baseline.
  const int decoded = counting.calls;
  codec.SetPosition(1);
  EXPECT_EQ(codec.ReadChar(), u'b');
  EXPECT_EQ(codec.ReadChar(), u'\u00E9');
  EXPECT_EQ(codec.GetPosition(), 4);
  // Stepping back to 1 and rereading b and é costs no decode, and the first new character, c,
  // costs exactly one.
  EXPECT_EQ(counting.calls, decoded);
  EXPECT_EQ(codec.ReadChar(), u'c');
  EXPECT_EQ(counting.calls, decoded + 1);
}

TEST(Codec, TheCacheWindowSlidesForward) {
  CountingConverter counting;
  const std::string text(5000, 'x');
  TSvMemoryStream s(text);
  TSvXMLUTF8Codec codec(&s);
  codec.SetConverter(counting);
  for (int i = 0; i < 4200; ++i) codec.ReadChar();  // past the first window: it slid by 3840
  const int decoded = counting.calls;
  // The window now starts at 3840, so 3900 lies inside it and reading there decodes nothing, while
  // 100 lies before it and is decoded again.
  codec.SetPosition(3900);  // inside the kept part of the window
  codec.ReadChar();
  EXPECT_EQ(counting.calls, decoded);
  codec.SetPosition(100);  // before the window: decoded again
  codec.ReadChar();
  EXPECT_EQ(counting.calls, decoded + 1);
}

TEST(Codec, SupplementaryCharactersHaveAPositionForEachHalf) {
  TSvMemoryStream s("\xF0\x9F\x98\x80z");
  TSvXMLUTF8Codec codec(&s);
  EXPECT_EQ(codec.ReadChar(), char16_t(0xD83D));
  // The high half of the pair reports position 2 and the low half 4, and SetPosition(2) resumes at
  // the low half.
  EXPECT_EQ(codec.GetPosition(), 2);
  EXPECT_EQ(codec.ReadChar(), char16_t(0xDE00));
  EXPECT_EQ(codec.GetPosition(), 4);
  codec.SetPosition(2);
  EXPECT_EQ(codec.ReadChar(), char16_t(0xDE00));
  EXPECT_EQ(codec.ReadChar(), u'z');
  EXPECT_TRUE(codec.IsEOF());
}

TEST(Codec, ReadingPastTheEndRaises) {
  TSvMemoryStream s("x");
  TSvXMLUTF8Codec codec(&s);
  EXPECT_EQ(codec.ReadChar(), u'x');
  EXPECT_TRUE(codec.IsEOF());
  EXPECT_THROW(codec.ReadChar(), ESvXMLEncodingError);
}

TEST(Codec, WriteCharQueuesTheMarkAndEncodes) {
  struct Case {
    std::u16string name;
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"utf-8", u"a\u00E9\U0001F600", "\xEF\xBB\xBF" "a\xC3\xA9\xF0\x9F\x98\x80"},
      {u"utf-16", u"a\U0001F600", std::string("\xFF\xFE" "a\x00\x3D\xD8\x00\xDE", 8)},
      {u"utf-16be", u"a", std::string("\xFE\xFF\x00" "a", 4)},
      {u"windows-1252", u"\u20AC\u00E9\u4E00\U0001F600", "\x80\xE9??"},  // unrepresentable: "?"
      {u"utf-8", std::u16string(u"a") + char16_t(0xD800) + u"b", "\xEF\xBB\xBF" "a?b"},  // a lone surrogate
  };
  for (const auto& c : cases) {
    TSvMemoryStream s;
    auto codec = CreateCodecByName(c.name);
    codec->SetStream(&s);
    codec->BeginWrite();
    for (char16_t ch : c.text) codec->WriteChar(ch);
    codec->Flush();
    EXPECT_EQ(s.Data(), c.bytes) << N(c.name);
  }
}

TEST(Codec, NoMarkWithoutWriteMark) {
  TSvMemoryStream s;
  TSvXMLUTF8Codec codec(&s);
  // With the mark turned off, BeginWrite writes nothing before the text.
  codec.SetWriteMark(false);
  codec.BeginWrite();
  codec.WriteChars(u"<a/>", 4);
  codec.Flush();
  EXPECT_EQ(s.Data(), "<a/>");
}

TEST(StringCodec, ReadsWritesAndNamesItselfUTF16) {
  TSvXMLStringCodec codec;
  EXPECT_EQ(EncodingName(codec), "utf-16");
  codec.SetText(u"ab");
  EXPECT_EQ(codec.ReadChar(), u'a');
  EXPECT_EQ(codec.ReadChar(), u'b');
  EXPECT_TRUE(codec.IsEOF());
  EXPECT_EQ(ErrorOf<ESvXMLEncodingError>([&] { codec.ReadChar(); }), "TSvXMLStringCodec: unexpected end of file");
  codec.SetPosition(1);
  // The string codec writes at its position and overwrites from there: "ab" with X at 1 becomes
  // "aX", and YZ then extends it to "aXYZ".
  codec.WriteChar(u'X');
  codec.WriteChars(u"YZ", 2);
  EXPECT_EQ(codec.GetText(), u"aXYZ");
  codec.SetPosition(-1);
  codec.WriteChar(u'Q');  // a negative index writes nothing
  EXPECT_EQ(codec.GetText(), u"aXYZ");
}

TEST(Codec, TransferStreamKeepsThePlace) {
  TSvMemoryStream s("abc\xE9");
  TSvXMLUTF8Codec first(&s);
  EXPECT_EQ(first.ReadChar(), u'a');
  TSvXML8BitCodec second(u"iso-8859-1");
  // The second codec takes over the stream at the first one's position, so it goes on at b and
  // decodes é as iso-8859-1.
  TransferStream(first, second);
  EXPECT_EQ(first.Stream(), nullptr);
  EXPECT_EQ(second.Stream(), &s);
  EXPECT_EQ(second.GetPosition(), 1);
  EXPECT_EQ(second.ReadChar(), u'b');
  EXPECT_EQ(second.ReadChar(), u'c');
  EXPECT_EQ(second.ReadChar(), u'\u00E9');
}

TEST(Codec, TransferStreamMovesOwnership) {
  TSvXMLUTF8Codec first;
  first.SetStream(std::make_unique<TSvMemoryStream>("x"));
  TSvXMLUTF8Codec second;
  second.SetStream(std::make_unique<TSvMemoryStream>("y"));  // freed by the transfer
  // The receiver's own stream is freed and its ownership flag now follows the transferred stream.
  TransferStream(first, second);
  EXPECT_FALSE(first.OwnsStream());
  EXPECT_TRUE(second.OwnsStream());
  EXPECT_EQ(second.ReadChar(), u'x');
}

TEST(Charset, LookupByAliasAnyCaseAndCodePage) {
  EXPECT_EQ(FindCharset("LATIN1"), &CharsetByName("iso-8859-1"));
  // FindCharset returns null for an unknown name, while CharsetByName falls back to iso-8859-1.
  EXPECT_EQ(FindCharset("nope"), nullptr);
  EXPECT_EQ(CharsetByName("nope").PrimaryName(), "iso-8859-1");
  EXPECT_EQ(AnsiCharset().PrimaryName(), "windows-1252");
  ASSERT_NE(CharsetByCodePage(65001), nullptr);
  EXPECT_EQ(CharsetByCodePage(65001)->PrimaryName(), "utf-8");
}

}  // namespace
}  // namespace sv

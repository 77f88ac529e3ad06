/*
 * Tests for the ASN.1 reader and writer. ParseError runs TSvASN1Parser with a listener that
 * ignores every event. It returns the error message and, through `limit`, which exception class
 * was raised. The table test checks each malformed input for both of these, and also that
 * TSvASN1ConstrainedTag::LoadFromOctets returns false on it. The other tests check tree shape and
 * positions, the tag-number and depth limits, byte-for-byte rewriting, size queries before
 * writing, content replacement, and trees built in code that are very deep.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_parser.h"
#include "xmlsig/crypto/asn1_tree.h"

namespace sv {
namespace {

using test::FromHex;
using test::Hex;

// The parser needs a listener. This one drops every event, so only the errors matter.
class Ignore final : public Asn1ParserListener {
  void OnPrimitive(const Asn1TagHeader&, std::span<const std::uint8_t>) override {}
  void OnConstructedBegin(const Asn1TagHeader&) override {}
  void OnConstructedEnd() override {}
};

// The parser's message for the octets, or "" when they read.
std::string ParseError(const Octets& in, bool* limit = nullptr) {
  Ignore listener;
  try {
    TSvASN1Parser(in).Parse(listener);
  } catch (const ESvASN1ReadError& e) {
    // An ESvASN1ReadError reports `limit` as false. Any other ESvASN1Error reports true; the table
    // marks the size and depth limits this way.
    if (limit) *limit = false;
    return e.what();
  } catch (const ESvASN1Error& e) {
    if (limit) *limit = true;
    return e.what();
  }
  return "";
}

// Nested(2) is 30 80 30 80 00 00 00 00. With closeAll set to false, the end-of-contents pairs are
// left out.
Octets Nested(int depth, bool closeAll = true) {
  // Indefinite form keeps the encoding small however deep it goes.
  Octets o;
  for (int i = 0; i < depth; ++i) o.insert(o.end(), {0x30, 0x80});
  if (closeAll)
    for (int i = 0; i < depth; ++i) o.insert(o.end(), {0x00, 0x00});
  return o;
}

TEST(DerReader, MalformedInputFailsWithItsMessage) {
  // Each case gives the input, the exact expected message, and whether a limit error (rather than
  // a read error) is expected.
  const struct {
    const char* name;
    Octets input;
    const char* message;
    bool limit;
  } cases[] = {
      {"indefinite length on a primitive tag", FromHex("02 80 01 00 00"), "Invalid ASN1 sequence", false},
      {"nine length octets", FromHex("04 89 00 00 00 00 00 00 00 00 01 AA"), "Block size too large", true},
      {"length beyond the whole buffer", FromHex("04 05 01 02"), "Invalid size", false},
      {"eight length octets, huge value", FromHex("04 88 FF FF FF FF FF FF FF FF"), "Invalid size", false},
      {"content beyond the remaining octets", FromHex("05 00 04 03 01 02"), "Invalid ASN1 sequence", false},
      {"length octets cut short", FromHex("04 84 FF FF"), "Invalid ASN1 sequence", false},
      {"length octet missing", FromHex("04"), "Invalid ASN1 sequence", false},
      {"zero-length BIT STRING", FromHex("03 00"), "Invalid ASN1 sequence", false},
      {"zero-length BIT STRING inside a SEQUENCE", FromHex("30 02 03 00"), "Invalid ASN1 sequence", false},
      {"child runs past its parent", FromHex("30 03 02 02 01 05"), "Invalid stream data", false},
      {"child header runs past its parent", FromHex("30 01 02 01 05"), "Invalid stream data", false},
      {"constructed content beyond the buffer", FromHex("31 05 30 03 02 01"), "Unexpected stream end", false},
      {"indefinite form without its end", FromHex("30 80 02 01 01"), "Unexpected stream end", false},
      {"end-of-contents not followed by 00", FromHex("30 80 00 01"), "Invalid ASN1 Sequence", false},
      {"end-of-contents at the top level", FromHex("00 00"), "Invalid ASN1 Sequence", false},
      {"end-of-contents inside a definite tag", FromHex("30 80 30 02 00 00 00 00"), "Invalid ASN1 Sequence", false},
      {"end-of-contents cut short", FromHex("30 80 00"), "Invalid ASN1 Sequence", false},
      {"high tag number cut short", FromHex("1F 81"), "Unexpected stream end", false},
      {"depth 1001 below the outermost tag", Nested(1002), "Maximal ASN.1 tag depth exceeded", true},
      {"1100 nested SEQUENCEs", Nested(1100), "Maximal ASN.1 tag depth exceeded", true},
  };
  // Every case is loaded into a fresh tree as well, and the load must fail there too.
  for (const auto& c : cases) {
    bool limit = false;
    EXPECT_EQ(ParseError(c.input, &limit), c.message) << c.name;
    EXPECT_EQ(limit, c.limit) << c.name << ": error class";
    TSvASN1ConstrainedTag root;
    EXPECT_FALSE(root.LoadFromOctets(c.input)) << c.name;
  }
}

TEST(DerReader, TagNumberLimit) {
  // The encoding is the identifier 1F, then numberOctets tag-number octets (numberOctets − 1
  // copies of 81, closed by 01), then a zero length. Exactly 100 tag-number octets still read; 101
  // do not.
  auto highTag = [](std::size_t numberOctets) {
    Octets o{0x1F};
    for (std::size_t i = 1; i < numberOctets; ++i) o.push_back(0x81);
    o.insert(o.end(), {0x01, 0x00});
    return o;
  };
  EXPECT_EQ(ParseError(highTag(100)), "");
  EXPECT_EQ(ParseError(highTag(101)), "Tag size too large");
}

TEST(DerReader, DepthLimitIsAThousandLevelsBelowTheOutermostTag) {
  // Nested(1001) means the outermost tag plus 1000 levels below it. This is the deepest input the
  // parser accepts, and it is written back byte for byte with its indefinite forms and end
  // markers.
  EXPECT_EQ(ParseError(Nested(1001)), "");
  TSvASN1ConstrainedTag root;
  ASSERT_TRUE(root.LoadFromOctets(Nested(1001)));
  EXPECT_EQ(root.FieldAt(0)->EncodedOctets(), Nested(1001));
}

TEST(DerReader, TreeOfWellFormedInput) {
  {  // A SEQUENCE written with a long-form length.
    TSvASN1ConstrainedTag root;
    // In 81 03 the length is in long form, so the header is 3 octets, the total is 6, and the
    // INTEGER starts at offset 3 of the whole input.
    ASSERT_TRUE(root.LoadFromOctets(FromHex("30 81 03 02 01 05")));
    ASSERT_EQ(root.FieldCount(), 1u);
    const auto* seq = ConstrainedFieldAt(root, 0, asn1::kSequence);
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->Position.headerLength, 3u);
    EXPECT_EQ(seq->Position.TotalSize(), 6u);
    ASSERT_EQ(seq->FieldCount(), 1u);
    const auto* integer = SimpleFieldAt(*seq, 0, asn1::kInteger);
    ASSERT_TRUE(integer);
    EXPECT_EQ(Hex(integer->ContentOctets()), "05");
    EXPECT_EQ(integer->Position.offset, 3u);
    EXPECT_FALSE(root.FieldAt(1));
    EXPECT_FALSE(seq->IsOfType(asn1::kSequence, false));
  }
  const struct {
    const char* input;
    std::uint8_t tag;
    const char* content;
  } primitives[] = {
      {"03 02 07 80", asn1::kBitString, "0080"},  // the unused-bits count reads as zero
      {"03 01 00", asn1::kBitString, "00"},
      {"02 00", asn1::kInteger, "00"},
      {"02 02 FF 7F", asn1::kInteger, "ff7f"},
      {"04 88 00 00 00 00 00 00 00 01 AA", asn1::kOctetString, "aa"},  // BER allows non-minimal lengths
      {"83 02 07 80", 0x83, "0780"},                                    // context [3] is not a BIT STRING
      {"43 02 07 80", 0x43, "0780"},                                    // nor is application [3]
      {"04 00", asn1::kOctetString, ""},
  };
  for (const auto& p : primitives) {
    TSvASN1ConstrainedTag root;
    ASSERT_TRUE(root.LoadFromOctets(FromHex(p.input))) << p.input;
    const auto* tag = SimpleFieldAt(root, 0, p.tag);
    ASSERT_TRUE(tag) << p.input;
    EXPECT_EQ(Hex(tag->ContentOctets()), p.content) << p.input;
    // The total size includes the header as it was read, even the ten-octet non-minimal one.
    EXPECT_EQ(tag->Position.TotalSize(), FromHex(p.input).size()) << p.input;
  }
}

TEST(DerReader, TopLevelTagsAreChildrenOfTheRoot) {
  TSvASN1ConstrainedTag root;
  // The second top-level SEQUENCE starts at offset 5, right after 30 03 02 01 01. Empty input
  // loads successfully and has no fields.
  ASSERT_TRUE(root.LoadFromOctets(FromHex("30 03 02 01 01 30 03 02 01 02")));
  ASSERT_EQ(root.FieldCount(), 2u);
  EXPECT_EQ(root.FieldAt(1)->Position.offset, 5u);
  TSvASN1ConstrainedTag empty;
  EXPECT_TRUE(empty.LoadFromOctets(Octets{}));
  EXPECT_EQ(empty.FieldCount(), 0u);
}

TEST(DerReader, HighTagNumbersKeepTheirNumber) {
  // [35] must not pass for [3]: its first identifier octet ends in 1F.
  TSvASN1ConstrainedTag root;
  // BF 23 is a constructed context tag in high-number form, and 9F 23 is a primitive one. Each
  // identifier keeps both of its octets.
  const Octets in = FromHex("BF 23 03 02 01 07 9F 23 01 AA");
  ASSERT_TRUE(root.LoadFromOctets(in));
  ASSERT_EQ(root.FieldCount(), 2u);
  EXPECT_FALSE(root.FieldAt(0)->IsOfType(asn1::kContext3, true));
  EXPECT_EQ(Hex(root.FieldAt(0)->Identifier()), "bf23");
  EXPECT_EQ(Hex(root.FieldAt(1)->Identifier()), "9f23");
  // With WriteHeader set to false, the root writes only its children, so the output equals the
  // input.
  root.WriteHeader = false;
  EXPECT_EQ(root.EncodedOctets(), in);
}

TEST(DerWriter, WritesBackWhatWasRead) {
  // These inputs cover nested indefinite lengths, a BIT STRING with a zero unused-bits count, a
  // constructed context tag and a high tag number. All of them are written back unchanged.
  for (const char* hex : {"30 80 02 01 01 00 00", "30 03 02 01 05", "31 80 30 80 04 01 AA 00 00 02 01 01 00 00",
                          "03 03 00 FF 80", "A0 03 02 01 02", "9F 23 01 AA"}) {
    TSvASN1ConstrainedTag root;
    ASSERT_TRUE(root.LoadFromOctets(FromHex(hex))) << hex;
    EXPECT_EQ(Hex(root.FieldAt(0)->EncodedOctets()), Hex(FromHex(hex))) << hex;
    const Asn1Position& p = root.FieldAt(0)->Position;
    EXPECT_EQ(p.TotalSize(), FromHex(hex).size()) << hex;
  }
}

TEST(DerWriter, RewritesLengthsInTheirShortestForm) {
  TSvASN1ConstrainedTag root;
  ASSERT_TRUE(root.LoadFromOctets(FromHex("30 81 03 02 01 05")));
  // The long form 81 03 is written back as the short form 03.
  EXPECT_EQ(Hex(root.FieldAt(0)->EncodedOctets()), "3003020105");
  // The BIT STRING's unused-bits count is written as the zero the reader put there.
  ASSERT_TRUE(root.LoadFromOctets(FromHex("03 02 07 80")));
  EXPECT_EQ(Hex(root.FieldAt(1)->EncodedOctets()), "030200" "80");
}

// Given a null buffer or one that is too small, WriteOctets returns false and sets the size it
// needs. Content of 300 octets needs the header 04 82 01 2C, which makes 304 octets in all.
TEST(DerWriter, AsksForTheSizeFirst) {
  TSvASN1SimpleTag tag(asn1::kOctetString, Octets(300, 0xAB));
  std::size_t size = 0;
  EXPECT_FALSE(tag.WriteOctets(nullptr, size));
  EXPECT_EQ(size, 304u);  // 04 82 01 2C + content
  Octets small(10);
  size = small.size();
  EXPECT_FALSE(tag.WriteOctets(small.data(), size));
  EXPECT_EQ(size, 304u);
  Octets out(size);
  ASSERT_TRUE(tag.WriteOctets(out.data(), size));
  EXPECT_EQ(Hex(Octets(out.begin(), out.begin() + 4)), "0482012c");
  EXPECT_EQ(tag.EncodedSize(), 304u);
}

// After its content is replaced, the INTEGER is written with the new length (02 02 00 80), and the
// enclosing SEQUENCE becomes 30 04.
TEST(DerWriter, ContentCanBeReplaced) {
  TSvASN1ConstrainedTag seq(asn1::kSequence);
  auto& integer = static_cast<TSvASN1SimpleTag&>(seq.AddField(std::make_unique<TSvASN1SimpleTag>(asn1::kInteger, Octets{1})));
  integer.SetContentOctets(Octets{0x00, 0x80});
  EXPECT_EQ(Hex(seq.EncodedOctets()), "300402020080");
  seq.WriteHeader = false;
  EXPECT_EQ(Hex(seq.EncodedOctets()), "02020080");
}

// The test expects EncodedOctets, EncodedSize and destruction to all handle 200000 levels without
// exhausting the stack. The last three octets are the innermost INTEGER.
TEST(DerWriter, DeepTreesBuiltInCodeNeedNoRecursion) {
  constexpr int kDepth = 200'000;
  auto root = std::make_unique<TSvASN1ConstrainedTag>(asn1::kSequence);
  TSvASN1ConstrainedTag* at = root.get();
  for (int i = 1; i < kDepth; ++i)
    at = &static_cast<TSvASN1ConstrainedTag&>(at->AddField(std::make_unique<TSvASN1ConstrainedTag>(asn1::kSequence)));
  at->AddField(std::make_unique<TSvASN1SimpleTag>(asn1::kInteger, Octets{7}));
  const Octets encoded = root->EncodedOctets();
  EXPECT_EQ(encoded.size(), root->EncodedSize());
  EXPECT_EQ(Hex(Octets(encoded.end() - 3, encoded.end())), "020107");
  // The reset makes the whole chain get freed inside the test body.
  root.reset();  // frees 200000 levels
}

}  // namespace
}  // namespace sv

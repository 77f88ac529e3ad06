// Name lists, reading a Name from the tag tree, value decoding, escaping and
// distinguished-name text.
#include <gtest/gtest.h>

#include "test_support.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_tree.h"
#include "xmlsig/crypto/descriptor_map.h"
#include "xmlsig/crypto/distinguished_name.h"
#include "xmlsig/crypto/name_text.h"
#include "xmlsig/crypto/oid.h"

namespace sv {
namespace {

using test::FromHex;
using test::Hex;

// ASN.1 universal tag numbers of the string types used: PrintableString 19, UTF8String 12,
// BMPString 30, T61String 20, IA5String 22 and UniversalString 28.
constexpr std::uint8_t kPrintable = 0x13, kUtf8 = 0x0C, kBmp = 0x1E, kT61 = 0x14, kIA5 = 0x16, kUniversal = 0x1C;

using test::Bytes;
using test::Join;
using test::Tlv;

// DER of one attribute, one RDN, and a Name.
Octets Attribute(const char* oid, std::uint8_t tag, const Octets& value) {
  // An attribute is SEQUENCE { OID, value }, an RDN is a SET (0x31) and a Name is a SEQUENCE of
  // RDNs. Members are kept in the order given and are never sorted.
  return Tlv(0x30, Join({Tlv(asn1::kOID, OIDFromText(oid)), Tlv(tag, value)}));
}
Octets Name(std::initializer_list<Octets> rdns) { return Tlv(0x30, Join(rdns)); }
Octets Rdn(std::initializer_list<Octets> attributes) { return Tlv(0x31, Join(attributes)); }

// Expects the outer SEQUENCE at position 0 of the loaded tree. When it is missing, Read throws the
// same ESvCertificateError text that the malformed cases below check for.
TSvRelativeDistinguishedName Read(const Octets& der) {
  TSvASN1ConstrainedTag root;
  EXPECT_TRUE(root.LoadFromOctets(der));
  TSvRelativeDistinguishedName name;
  const auto* seq = ConstrainedFieldAt(root, 0, asn1::kSequence);
  if (!seq) throw ESvCertificateError("Invalid certificate data");
  ReadNameInto(*seq, name);
  return name;
}

// AppendEntry returns the new index, and a zero tag is stored as 0x04. Each new entry's group
// number follows the one before it. Indexes outside the entry list throw ESvError.
TEST(NameList, EntriesAndGroups) {
  TSvRelativeDistinguishedName name;
  EXPECT_EQ(name.AppendEntry(OIDFromText("2.5.4.3"), Bytes("a"), kPrintable), 0);
  EXPECT_EQ(name.AppendEntry(OIDFromText("2.5.4.10"), Bytes("b"), 0), 1);
  EXPECT_EQ(name.EntryTag(1), 0x04);  // no tag given
  EXPECT_EQ(name.EntryGroup(0), 0);
  EXPECT_EQ(name.EntryGroup(1), 1);
  // Trace: entry 1 moves to group 5, then growing to four entries gives entries 2 and 3 groups 6
  // and 7, one past the previous entry each.
  name.SetEntryGroup(1, 5);
  name.SetEntryCount(4);
  EXPECT_EQ(name.EntryCount(), 4);
  EXPECT_EQ(name.EntryGroup(2), 6);
  EXPECT_EQ(name.EntryGroup(3), 7);
  EXPECT_TRUE(name.EntryType(3).empty());
  EXPECT_EQ(name.EntryTag(3), 0x04);
  name.SetEntryCount(1);
  EXPECT_EQ(name.EntryCount(), 1);
  EXPECT_EQ(Hex(name.EntryValue(0)), "61");
  EXPECT_THROW(name.EntryValue(1), ESvError);
  EXPECT_THROW(name.EntryTag(-1), ESvError);
  name.RemoveAll();
  EXPECT_EQ(name.EntryCount(), 0);
}

// Assign copies only another TSvRelativeDistinguishedName. Any other TPersistent is refused with
// its ClassName in the message, and null is refused as "nil".
TEST(NameList, AssignCopiesANameAndRefusesAnythingElse) {
  TSvRelativeDistinguishedName a, b;
  a.AppendEntry(OIDFromText("2.5.4.3"), Bytes("x"), kUtf8);
  b.Assign(&a);
  EXPECT_EQ(a, b);

  // A local TPersistent whose only purpose is to report a different class name.
  class Other : public TPersistent {
    std::string ClassName() const override { return "TSvOther"; }
  } other;
  try {
    b.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Can not assign TSvOther to TSvRelativeDistinguishedName");
  }
  try {
    b.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Can not assign nil to TSvRelativeDistinguishedName");
  }
}

// Each SET becomes one group number counted from 0. The two attributes of the third SET share
// group 2, so five entries get groups 0, 1, 2, 2, 3.
TEST(ReadName, SetsBecomeGroups) {
  // Four RDNs; the third holds a commonName and a serialNumber.
  const TSvRelativeDistinguishedName name = Read(Name({
      Rdn({Attribute("2.5.4.6", kPrintable, Bytes("BR"))}),
      Rdn({Attribute("2.5.4.10", kUtf8, Bytes("ICP"))}),
      Rdn({Attribute("2.5.4.3", kUtf8, Bytes("Fulano")), Attribute("2.5.4.5", kPrintable, Bytes("123"))}),
      Rdn({Attribute("2.5.4.11", kUtf8, Bytes("RFB"))}),
  }));
  ASSERT_EQ(name.EntryCount(), 5);
  const int groups[] = {0, 1, 2, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(name.EntryGroup(i), groups[i]) << i;
  EXPECT_EQ(name.EntryType(3), OIDFromText("2.5.4.5"));
  EXPECT_EQ(name.EntryTag(0), kPrintable);
  EXPECT_EQ(Hex(name.EntryValue(2)), Hex(Bytes("Fulano")));
}

// An empty Name gives no entries. A value that is itself a constructed SEQUENCE is kept as its
// whole TLV octets and gets tag 0x04.
TEST(ReadName, EmptyNameAndConstructedValues) {
  EXPECT_EQ(Read(FromHex("30 00")).EntryCount(), 0);
  const Octets value = FromHex("30 03 02 01 05");
  const TSvRelativeDistinguishedName name = Read(Name({Rdn({Tlv(0x30, Join({Tlv(asn1::kOID, OIDFromText("2.5.4.3")), value}))})}));
  ASSERT_EQ(name.EntryCount(), 1);
  EXPECT_EQ(name.EntryValue(0), value);
  EXPECT_EQ(name.EntryTag(0), 0x04);
}

// The cases are: a SET holding something other than an attribute, a SEQUENCE where a SET belongs,
// an attribute without a value, a type that is not an OID, and an attribute with three elements.
// ADD_FAILURE lets the loop go on to the remaining cases.
TEST(ReadName, MalformedNamesAreInvalidCertificateData) {
  const Octets cases[] = {
      Name({Tlv(0x31, Tlv(asn1::kInteger, {1}))}),                             // a SET holding an INTEGER
      Name({Tlv(0x30, Attribute("2.5.4.3", kUtf8, Bytes("x")))}),              // a SEQUENCE instead of a SET
      Name({Rdn({Tlv(0x30, Tlv(asn1::kOID, OIDFromText("2.5.4.3")))})}),      // attribute without a value
      Name({Rdn({Tlv(0x30, Join({Tlv(asn1::kInteger, {1}), Tlv(kUtf8, {})}))})}),  // type not an OID
      Name({Rdn({Tlv(0x30, Join({Tlv(asn1::kOID, {0x55}), Tlv(kUtf8, {}), Tlv(kUtf8, {})}))})}),
  };
  for (const Octets& der : cases) {
    try {
      Read(der);
      ADD_FAILURE() << Hex(der);
    } catch (const ESvCertificateError& e) {
      EXPECT_STREQ(e.what(), "Invalid certificate data");
    }
  }
}

// Invalid UTF-8 octets become U+FFFD. BMP text is big-endian unless it starts with FF FE, and a
// leading BOM is dropped. Surrogate pairs are joined, while a lone high surrogate or an odd
// trailing octet becomes U+FFFD. UniversalString uses four octets per character, read
// little-endian after FF FE 00 00, and 0x00110000 is out of range. T61 is read as Latin-1.
TEST(NameValue, DecodedByStringType) {
  const struct {
    std::uint8_t tag;
    Octets value;
    std::u16string text;
  } cases[] = {
      {kUtf8, Bytes("Jo\xC3\xA3o \xE2\x82\xAC"), u"João €"},
      {kUtf8, Bytes("\xF0\x9F\x98\x80"), u"\U0001F600"},
      {kUtf8, Bytes("a\xFF" "b"), u"a\uFFFD" "b"},
      {kBmp, FromHex("00 4A 00 E3 01 5B"), u"Jãś"},
      {kBmp, FromHex("FE FF 00 41"), u"A"},
      {kBmp, FromHex("FF FE 41 00 42 00"), u"AB"},
      {kBmp, FromHex("D8 3D DE 00"), u"\U0001F600"},
      {kBmp, FromHex("D8 3D 00 41"), u"\uFFFDA"},
      {kBmp, FromHex("00 41 00"), u"A\uFFFD"},
      {kUniversal, FromHex("00 00 00 41 00 01 F6 00"), u"A\U0001F600"},
      {kUniversal, FromHex("FF FE 00 00 41 00 00 00"), u"A"},
      {kUniversal, FromHex("00 11 00 00"), u"\uFFFD"},
      {kPrintable, Bytes("Plain 1"), u"Plain 1"},
      {kT61, FromHex("4A 6F E3 6F"), u"João"},  // T.61 text read as Latin-1
      {kIA5, Bytes("a@b.c"), u"a@b.c"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeNameValue(c.value, c.tag), c.text) << Hex(c.value);
}

TEST(NameText, Escaping) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"A, B", u"A\\, B"},
      {u" lead", u"\\20lead"},
      {u"trail  ", u"trail\\20\\20"},
      {u"  ", u"\\20\\20"},
      {u"in side", u"in side"},
      {u"#x#", u"\\#x#"},
      {u"a=b+c<d>e\\f;g\"h", u"a\\=b\\+c\\<d\\>e\\\\f\\;g\\\"h"},
      {u"tab\there", u"tab\\09here"},
      {u"\n x", u"\\0A\\20x"},
      {u"São", u"São"},
      {u"", u""},
  };
  for (const auto& [value, escaped] : cases) EXPECT_EQ(EscapeRDNValue(value), escaped) << U16ToUtf8(value);
}

TEST(NameText, KeywordsOfTheStandardSetInNameOrder) {
  const TSvRelativeDistinguishedName name = Read(Name({
      Rdn({Attribute("2.5.4.6", kPrintable, Bytes("BR"))}),
      Rdn({Attribute("2.5.4.8", kUtf8, Bytes("SP"))}),
      Rdn({Attribute("2.5.4.10", kUtf8, Bytes("Transportes A, B"))}),
      Rdn({Attribute("1.2.840.113549.1.9.1", kIA5, Bytes("x@y.br"))}),
      Rdn({Attribute("2.5.4.3", kBmp, FromHex("00 4A 00 E3 00 6F")), Attribute("2.5.4.5", kPrintable, Bytes("12"))}),
      Rdn({Attribute("0.9.2342.19200300.100.1.25", kIA5, Bytes("br"))}),
  }));
  EXPECT_EQ(DistinguishedNameText(name), u"C=BR, ST=SP, O=Transportes A\\, B, E=x@y.br, CN=Jão, 2.5.4.5=12, DC=br");
  EXPECT_EQ(RDNValueText(name, 4), u"Jão");
  EXPECT_EQ(DescriptorMap().SetNumber(), 0);
  EXPECT_TRUE(DescriptorMap().Order().empty());
}

// Attributes in the alternative set's order list come first, by list position. Repeated types keep
// their name order (a before b). Types not in the list follow in name order, whether or not they
// have a keyword.
TEST(NameText, AnOrderListSortsAttributes) {
  const TSvXMLDescriptorMap alternative(TSvXMLDescriptorMap::kAlternativeSet);
  const TSvRelativeDistinguishedName name = Read(Name({
      Rdn({Attribute("2.5.4.6", kPrintable, Bytes("BR"))}),
      Rdn({Attribute("2.5.4.5", kPrintable, Bytes("1"))}),
      Rdn({Attribute("2.5.4.8", kUtf8, Bytes("SP"))}),
      Rdn({Attribute("2.5.4.3", kUtf8, Bytes("a"))}),
      Rdn({Attribute("2.5.4.9", kUtf8, Bytes("Rua"))}),
      Rdn({Attribute("2.5.4.3", kUtf8, Bytes("b"))}),
  }));
  EXPECT_EQ(DistinguishedNameText(name, alternative), u"CN=a, CN=b, S=SP, C=BR, 2.5.4.5=1, STREET=Rua");
}

// Standard set: 13 descriptors, and FirstKeyword is null for OIDs it lacks. With no order list,
// OrderPosition is -1. Alternative set: the order list has seven entries, e-mail first and country
// last. A default-constructed map reports set 2 and stays empty after Fill(7).
TEST(DescriptorMap, Sets) {
  const TSvXMLDescriptorMap standard(0);
  ASSERT_EQ(standard.Count(), 13u);
  EXPECT_EQ(standard.Keyword(4), u"E");
  EXPECT_EQ(standard.Keyword(6), u"EMAILADDRESS");
  EXPECT_EQ(standard.OID(6), OIDFromText("1.2.840.113549.1.9.1"));
  EXPECT_EQ(*standard.FirstKeyword(OIDFromText("2.5.4.8")), u"ST");
  EXPECT_EQ(standard.FirstKeyword(OIDFromText("2.5.4.5")), nullptr);
  EXPECT_EQ(standard.OrderPosition(OIDFromText("2.5.4.3")), -1);

  const TSvXMLDescriptorMap alternative(1);
  EXPECT_EQ(*alternative.FirstKeyword(OIDFromText("2.5.4.8")), u"S");
  ASSERT_EQ(alternative.Order().size(), 7u);
  EXPECT_EQ(alternative.OrderPosition(OIDFromText("1.2.840.113549.1.9.1")), 0);
  EXPECT_EQ(alternative.OrderPosition(OIDFromText("2.5.4.6")), 6);

  TSvXMLDescriptorMap none;
  EXPECT_EQ(none.SetNumber(), 2);
  none.Fill(7);
  EXPECT_EQ(none.SetNumber(), 2);
  EXPECT_EQ(none.Count(), 0u);
}

}  // namespace
}  // namespace sv

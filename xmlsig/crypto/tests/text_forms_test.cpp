// Base64, OID text and serial-number text.
#include <gtest/gtest.h>

#include "test_support.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/oid.h"
#include "xmlsig/crypto/serial_number.h"

namespace sv {
namespace {

using test::Bytes;
using test::FromHex;

// The RFC 4648 vectors. The 1000-octet case also shows that the encoder writes no line breaks.
TEST(Base64, RoundTripsTheRfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
  const Octets all = test::PseudoRandom(1000, 1);
  const std::string text = Base64Encode(all);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
}

// CR and LF are skipped. Rejected: a length that is not a multiple of four, spaces, misplaced
// padding, data after padding, characters outside the alphabet and a lone "=". The last entry is
// two adjacent literals that join into "Zg=\n=x".
TEST(Base64, DecodingSkipsLineBreaksAndRefusesTheRest) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), Bytes("foobar"));
  EXPECT_EQ(Base64Decode("Zm8=\r\n"), Bytes("fo"));
  for (const char* bad : {"Zm9", "Zm9v Ym", "Z===", "Zm=v", "Zm8=Zm8=", "Zm9v!", "=", "Zg=\n="  "x"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

// Accepts the alphabet, padding and line breaks. Rejects '=' followed by data, a PEM header and
// binary DER.
TEST(Base64, RecognisesCertificateText) {
  EXPECT_TRUE(LooksLikeBase64("MIIB+/==\r\n"));
  EXPECT_FALSE(LooksLikeBase64("MII=B"));
  EXPECT_FALSE(LooksLikeBase64("-----BEGIN CERTIFICATE-----"));
  EXPECT_FALSE(LooksLikeBase64("\x30\x82"));
}

// The first two arcs share one subidentifier, 40 × first + second. Example: 2.999 gives 1079,
// which is 88 37 in base 128, and 1.39 gives 79 (0x4F). The rejected texts cover an empty text, a
// single arc, a first arc above 2, a second arc of 40 or more under arc 1, an empty arc, a
// trailing dot and non-digits.
TEST(Oid, DottedTextBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"2.5.4.3", "550403"},
      {"1.2.840.113549.1.9.1", "2a864886f70d010901"},
      {"0.9.2342.19200300.100.1.25", "0992268993f22c640119"},
      {"2.999.3", "883703"},
      {"1.39", "4f"},
  };
  for (const auto& [dotted, hex] : cases) {
    EXPECT_EQ(test::Hex(OIDFromText(dotted)), hex) << dotted;
    EXPECT_EQ(OIDText(FromHex(hex)), dotted) << hex;
  }
  // A UUID arc under 2.25 is longer than 64 bits.
  Octets uuidArc = OIDFromText("2.25");
  // The octet 0x83 contributes 3, then nine FF octets and 7F contribute 70 one-bits. The arc is
  // 3·2^70 + 2^70 − 1 = 2^72 − 1 = 4722366482869645213695.
  for (const auto o : FromHex("83 FF FF FF FF FF FF FF FF FF 7F")) uuidArc.push_back(o);
  EXPECT_EQ(OIDText(uuidArc), "2.25.4722366482869645213695");
  for (const char* bad : {"", "1", "3.1", "1.40", "1..2", "1.2.", "a.b"}) EXPECT_TRUE(OIDFromText(bad).empty()) << bad;
}

// Decimal text reads the octets as two's complement, with empty meaning 0. Hexadecimal text is "0"
// followed by the magnitude's digits, with '-' in front for negatives. Example: FF 7F is −129,
// giving "-081".
TEST(SerialNumber, TextOfTwosComplementOctets) {
  const struct {
    const char* octets;
    const char* decimal;
    const char* hexadecimal;
  } cases[] = {
      {"01 00", "256", "0100"},
      {"00 00", "0", "00"},
      {"", "0", "00"},
      {"00 A1", "161", "0A1"},
      {"7F", "127", "07F"},
      {"FF", "-1", "-01"},
      {"FB", "-5", "-05"},
      {"80", "-128", "-080"},
      {"FF 7F", "-129", "-081"},
      {"3B 9A CA 00", "1000000000", "03B9ACA00"},
      {"00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
       "5708990770823839524233143877797980545530986495", "0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U16ToUtf8(SerialNumberText(FromHex(c.octets))), c.decimal) << c.octets;
    EXPECT_EQ(U16ToUtf8(SerialNumberText(FromHex(c.octets), true)), c.hexadecimal) << c.octets;
  }
}

}  // namespace
}  // namespace sv

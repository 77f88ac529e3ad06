// The certificate reader on certificates changed field by field: versions and
// optional fields, serial numbers, times, public-key info, load forms, limits,
// and the key material with its private part.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "cert_factory.h"
#include "test_support.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/oid.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace sv {
namespace {

using test::FromHex;
using test::Hex;
using test::Join;
using test::Tlv;


// A certificate taken apart: the to-be-signed fields, the algorithm, the signature.
struct Parts {
  // Each to-be-signed field is held as its complete encoded TLV, so a case can replace, drop or
  // insert whole fields without re-encoding the others.
  std::vector<Octets> tbs;
  Octets algorithm, signature;
  // Rewraps the fields as tbs SEQUENCE, algorithm and signature inside the outer SEQUENCE; the
  // original signature is reused, so whether a changed certificate loads depends only on its
  // structure.
  Octets Assemble() const { return Tlv(0x30, Join({Tlv(0x30, Join(tbs)), algorithm, signature})); }
};

// Built once on first call and shared by every test; the 1024-bit key gives the 128-octet
// signature checked below.
const Octets& BaseCertificate() {  // version 3 with basic constraints and subject key identifier
  static const Octets der = [] {
    test::CertificatePlan s;
    s.bits = 1024;
    s.serial = {0x2A};
    s.subject = {test::Printable("2.5.4.6", "BR"), test::Utf8("2.5.4.3", "Base")};
    return test::MakeCertificate(s);
  }();
  return der;
}

// Uses the generic tree to take the certificate apart: root field 0 is the certificate, and its
// field 0 is the tbs SEQUENCE. The static_casts assume the base certificate is well formed.
Parts Split(const Octets& der) {
  TSvASN1ConstrainedTag root;
  EXPECT_TRUE(root.LoadFromOctets(der));
  const auto& cert = static_cast<const TSvASN1ConstrainedTag&>(*root.FieldAt(0));
  const auto& tbs = static_cast<const TSvASN1ConstrainedTag&>(*cert.FieldAt(0));
  Parts p;
  for (std::size_t i = 0; i < tbs.FieldCount(); ++i) p.tbs.push_back(tbs.FieldAt(i)->EncodedOctets());
  p.algorithm = cert.FieldAt(1)->EncodedOctets();
  p.signature = cert.FieldAt(2)->EncodedOctets();
  return p;
}

// Base certificate fields: 0 version, 1 serial, 2 algorithm, 3 issuer, 4 validity,
// 5 subject, 6 public-key info, 7 extensions.
Octets Changed(const std::function<void(std::vector<Octets>&)>& change) {
  // Each call starts from a fresh split of the base certificate, so changes made by one case never
  // leak into another.
  Parts p = Split(BaseCertificate());
  change(p.tbs);
  return p.Assemble();
}

// "" when the octets load, else the message of what was raised.
std::string LoadError(TSvX509Certificate& cert, const Octets& der) {
  // The prefixes separate the X509 and convert error types from plain certificate errors, so an
  // expectation can tell which type was thrown; any other exception propagates and fails the test.
  try {
    cert.LoadFromOctets(der);
    return "";
  } catch (const ESvX509Error& e) {
    return std::string("X509: ") + e.what();
  } catch (const ESvCertificateError& e) {
    return e.what();
  } catch (const EConvertError& e) {
    return std::string("convert: ") + e.what();
  }
}

const Octets kExtensionsV3 = [] { return Split(BaseCertificate()).tbs[7]; }();
// An explicit [0] holding INTEGER 1, which the reader turns into version 2 by adding one.
const Octets kV2 = FromHex("A0 03 02 01 01");
// A [1] primitive whose first content octet is the unused-bits count, so the stored issuer id is
// AB CD; the [2] below gives a subject id of EF.
const Octets kIssuerUid = FromHex("81 03 00 AB CD");
const Octets kSubjectUid = FromHex("82 02 00 EF");

TEST(CertificateStructure, VersionsAndOptionalFields) {
  using Tbs = std::vector<Octets>;
  // Each case edits the base fields 0..7 and names the error it expects, "" meaning a load with no
  // error. Erasing the version shifts every field down by one, so the extensions are still found
  // but the certificate reads as version 1. For "unique ids out of order", the subject id at index
  // 7 is not the issuer tag, so it is taken as the subject id; the issuer id then sits where the
  // extensions should be and is left over. Any field left over fails the load.
  const struct {
    const char* name;
    std::function<void(Tbs&)> change;
    const char* error;
  } cases[] = {
      {"as made", [](Tbs&) {}, ""},
      {"version 1 with extensions", [](Tbs& t) { t.erase(t.begin()); }, "Invalid certificate data"},
      {"version 2 with extensions", [](Tbs& t) { t[0] = kV2; }, "Invalid certificate data"},
      {"version 1 with an issuer unique id", [](Tbs& t) { t.erase(t.begin()); t.back() = kIssuerUid; },
       "Invalid certificate data"},
      {"version 2 with both unique ids", [](Tbs& t) { t[0] = kV2; t.back() = kIssuerUid; t.push_back(kSubjectUid); }, ""},
      {"unique ids out of order", [](Tbs& t) { t.insert(t.end() - 1, {kSubjectUid, kIssuerUid}); },
       "Invalid certificate data"},
      {"a field after the extensions", [](Tbs& t) { t.push_back(FromHex("05 00")); }, "Invalid certificate data"},
      {"extensions holding two lists", [](Tbs& t) { t.back() = Tlv(0xA3, Join({Tlv(0x30, {}), Tlv(0x30, {})})); },
       "Invalid certificate data"},
      {"an extension without a value",
       [](Tbs& t) { t.back() = Tlv(0xA3, Tlv(0x30, Tlv(0x30, Tlv(0x06, OIDFromText("2.5.29.19"))))); },
       "Invalid certificate data"},
      {"an extension with two values",
       [](Tbs& t) {
         // The extension has OID, OCTET STRING, OCTET STRING: the first OCTET STRING is taken as
         // the value, but four children are present where two are allowed.
         t.back() = Tlv(0xA3, Tlv(0x30, Tlv(0x30, Join({Tlv(0x06, OIDFromText("2.5.29.19")), Tlv(0x04, {}), Tlv(0x04, {})}))));
       },
       "Invalid certificate data"},
      {"validity with three times", [](Tbs& t) { t[4] = Tlv(0x30, Join({Tlv(0x17, Octets(13, '0')), t[4], t[4]})); },
       "Invalid certificate data"},
      {"no subject", [](Tbs& t) { t.resize(5); }, "Invalid certificate data"},
      {"serial not an INTEGER", [](Tbs& t) { t[1] = FromHex("04 01 2A"); }, "Invalid certificate data"},
      {"issuer not a SEQUENCE", [](Tbs& t) { t[3] = FromHex("31 00"); }, "Invalid certificate data"},
  };
  // A fresh certificate per case, so state from an earlier failed load cannot affect the next
  // case.
  for (const auto& c : cases) {
    TSvX509Certificate cert;
    EXPECT_EQ(LoadError(cert, Changed(c.change)), c.error) << c.name;
  }

  TSvX509Certificate v2;
  // Same edit as the "both unique ids" case; this time the fields read from it are checked.
  v2.LoadFromOctets(Changed([](Tbs& t) { t[0] = kV2; t.back() = kIssuerUid; t.push_back(kSubjectUid); }));
  EXPECT_EQ(v2.Version(), 2);
  EXPECT_EQ(Hex(v2.TBSCertificate().IssuerUniqueID), "abcd");
  EXPECT_EQ(Hex(v2.TBSCertificate().SubjectUniqueID), "ef");
  // The extensions were replaced by the unique ids, so no subject key identifier is left.
  EXPECT_FALSE(v2.HasSubjectKeyIdentifier());

  TSvX509Certificate v3;
  v3.LoadFromOctets(BaseCertificate());
  // The base certificate carries basic constraints first, marked critical, then the subject key
  // identifier.
  ASSERT_EQ(v3.Extensions().size(), 2u);
  EXPECT_EQ(v3.Extensions()[0].OID, OIDFromText("2.5.29.19"));
  EXPECT_TRUE(v3.Extensions()[0].Critical);
  EXPECT_FALSE(v3.Extensions()[1].Critical);
  EXPECT_TRUE(v3.HasSubjectKeyIdentifier());
  EXPECT_EQ(v3.SubjectKeyIdentifier().size(), 20u);
  // The tbs starts four octets in: the outer SEQUENCE tag, 0x82 and a two-octet length.
  EXPECT_EQ(v3.TBSCertificate().Position.offset, 4u);
  EXPECT_EQ(v3.SignatureAlgorithm().OID, OIDFromText("1.2.840.113549.1.1.11"));
  // The 1024-bit signature, 128 octets once the unused-bits octet is dropped.
  EXPECT_EQ(v3.SignatureValue().size(), 128u);
}

TEST(CertificateStructure, SerialNumbersStayAsEncoded) {
  // Serials are kept exactly as encoded: leading zero and sign octets are not removed, and an
  // empty INTEGER reads as a single 00.
  const std::pair<const char*, const char*> cases[] = {
      {"02 02 00 A1", "00a1"}, {"02 01 A1", "a1"}, {"02 00", "00"}, {"02 01 00", "00"}, {"02 02 FF 7F", "ff7f"}};
  for (const auto& [integer, octets] : cases) {
    TSvX509Certificate cert;
    // Only field 1, the serial, is replaced.
    ASSERT_EQ(LoadError(cert, Changed([&](std::vector<Octets>& t) { t[1] = FromHex(integer); })), "") << integer;
    EXPECT_EQ(Hex(cert.SerialOctets()), octets) << integer;
  }
}

// Checks how the NotAfter time text decodes into date and time fields, and which texts are
// refused.
TEST(CertificateStructure, ValidityTimes) {
  const struct {
    std::uint8_t tag;
    const char* text;
    int y, mo, d, h, mi, s, ms;
    const char* error;
  } cases[] = {
      {0x17, "491231235959Z", 2049, 12, 31, 23, 59, 59, 0, ""},
      {0x17, "500101000000Z", 1950, 1, 1, 0, 0, 0, 0, ""},
      {0x17, "0001011230Z", 2000, 1, 1, 12, 30, 0, 0, ""},
      {0x17, "000101", 2000, 1, 1, 0, 0, 0, 0, ""},
      {0x17, "0001011230+0300", 2000, 1, 1, 12, 30, 0, 0, ""},  // taken as written
      {0x18, "20600630120000.5Z", 2060, 6, 30, 12, 0, 0, 500, ""},
      {0x18, "20600630120000.123Z", 2060, 6, 30, 12, 0, 0, 123, ""},
      {0x18, "19000101000000Z", 1900, 1, 1, 0, 0, 0, 0, ""},
      {0x18, "20491231", 2049, 12, 31, 0, 0, 0, 0, ""},
      {0x17, "4912", 0, 0, 0, 0, 0, 0, 0, "Invalid certificate data"},
      {0x18, "2049123", 0, 0, 0, 0, 0, 0, 0, "Invalid certificate data"},
      {0x13, "491231235959Z", 0, 0, 0, 0, 0, 0, 0, "Invalid certificate data"},
      {0x17, "491331000000Z", 0, 0, 0, 0, 0, 0, 0, "convert: Invalid argument to date encode"},
      {0x17, "491231250000Z", 0, 0, 0, 0, 0, 0, 0, "convert: Invalid argument to time encode"},
  };
  for (const auto& c : cases) {
    // The text is copied without its terminating NUL.
    const Octets time = Tlv(c.tag, Octets(c.text, c.text + std::strlen(c.text)));
    TSvX509Certificate cert;
    // Validity becomes a fixed notBefore of 000101 and the case's time as notAfter.
    ASSERT_EQ(LoadError(cert, Changed([&](std::vector<Octets>& t) { t[4] = Tlv(0x30, Join({Tlv(0x17, Octets{'0','0','0','1','0','1'}), time})); })),
              c.error)
        << c.text;
    // Cases that fail have no time to decode.
    if (*c.error) continue;
    const TDateTimeParts p = cert.NotAfter().Decode();
    EXPECT_EQ((std::vector<int>{p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond}),
              (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms}))
        << c.text;
  }
}

TEST(CertificateStructure, OuterStructure) {
  const Octets der = BaseCertificate();
  const Parts p = Split(der);
  // An empty input; an empty SEQUENCE; a SET; a certificate missing its signature; a signature as
  // OCTET STRING instead of BIT STRING; the DER cut by one octet; and the DER with one extra
  // octet. Each must be refused the same way.
  const Octets cases[] = {
      {},
      FromHex("30 00"),
      FromHex("31 03 02 01 01"),
      Tlv(0x30, Join({Tlv(0x30, Join(p.tbs)), p.algorithm})),
      Tlv(0x30, Join({Tlv(0x30, Join(p.tbs)), p.algorithm, Tlv(0x04, {1})})),
      Octets(der.begin(), der.end() - 1),
      Join({der, FromHex("30")}),
  };
  for (const Octets& c : cases) {
    TSvX509Certificate cert;
    EXPECT_EQ(LoadError(cert, c), "Invalid certificate data") << Hex(c).substr(0, 40);
  }
}

// Parameters are raw encoded octets appended after the OID, so an empty argument means no
// parameters. The key gets a leading 00 unused-bits octet inside the BIT STRING.
Octets PublicKeyInfo(const char* oid, const Octets& parameters, const Octets& key) {
  Octets algorithm = Tlv(0x06, OIDFromText(oid));
  algorithm.insert(algorithm.end(), parameters.begin(), parameters.end());
  return Tlv(0x30, Join({Tlv(0x30, algorithm), Tlv(0x03, Join({{0x00}, key}))}));
}

TEST(CertificateStructure, PublicKeyInfo) {
  // SEQUENCE of modulus 00 C1 01 and exponent 01 00 01, the values checked for the RSA kinds.
  const Octets rsaKey = FromHex("30 0A 02 03 00 C1 01 02 03 01 00 01");
  const struct {
    const char* name;
    Octets info;
    const char* error;
    TSvKeyAlgorithmKind kind;
    bool keyMaterial;
  } cases[] = {
      {"RSA", PublicKeyInfo("1.2.840.113549.1.1.1", FromHex("05 00"), rsaKey), "", TSvKeyAlgorithmKind::RSA, true},
      {"RSA-PSS", PublicKeyInfo("1.2.840.113549.1.1.10", {}, rsaKey), "", TSvKeyAlgorithmKind::RSAPSS, true},
      {"RSA-OAEP", PublicKeyInfo("1.2.840.113549.1.1.7", {}, rsaKey), "", TSvKeyAlgorithmKind::RSAOAEP, true},
      {"RSA key not DER", PublicKeyInfo("1.2.840.113549.1.1.1", {}, FromHex("FF FF")), "Invalid certificate data",
       TSvKeyAlgorithmKind::None, false},
      {"RSA, negative modulus", PublicKeyInfo("1.2.840.113549.1.1.1", {}, FromHex("30 06 02 01 C1 02 01 03")), "",
       TSvKeyAlgorithmKind::RSA, false},
      {"RSA, not an RSAPublicKey", PublicKeyInfo("1.2.840.113549.1.1.1", {}, FromHex("02 01 05")), "",
       TSvKeyAlgorithmKind::RSA, false},
      {"DSA", PublicKeyInfo("1.2.840.10040.4.1", {}, FromHex("02 01 05")), "", TSvKeyAlgorithmKind::DSA, false},
      {"DH", PublicKeyInfo("1.2.840.10046.2.1", {}, FromHex("02 01 05")), "", TSvKeyAlgorithmKind::DH, false},
      {"GOST 94", PublicKeyInfo("1.2.643.2.2.20", {}, FromHex("04 01 05")), "", TSvKeyAlgorithmKind::GOST94, false},
      {"GOST 2001", PublicKeyInfo("1.2.643.2.2.19", {}, FromHex("04 01 05")), "", TSvKeyAlgorithmKind::GOST2001, false},
      {"EC point is not DER", PublicKeyInfo("1.2.840.10045.2.1", FromHex("06 03 2B 81 04"), FromHex("04 AA BB")), "",
       TSvKeyAlgorithmKind::EC, false},
      {"unknown kind, raw key", PublicKeyInfo("1.3.101.112", {}, Octets(32, 0xEE)), "", TSvKeyAlgorithmKind::Other, false},
      {"no algorithm OID", Tlv(0x30, Join({Tlv(0x30, {}), Tlv(0x03, FromHex("00 FF"))})), "", TSvKeyAlgorithmKind::None,
       false},
      {"three children", Tlv(0x30, Join({Tlv(0x30, {}), Tlv(0x03, {0}), Tlv(0x05, {})})), "Invalid certificate data",
       TSvKeyAlgorithmKind::None, false},
      {"key not a BIT STRING", Tlv(0x30, Join({Tlv(0x30, {}), Tlv(0x04, {0})})), "Invalid certificate data",
       TSvKeyAlgorithmKind::None, false},
  };
  for (const auto& c : cases) {
    TSvX509Certificate cert;
    // Only field 6 is replaced; error cases stop before the checks on the key.
    ASSERT_EQ(LoadError(cert, Changed([&](std::vector<Octets>& t) { t[6] = c.info; })), c.error) << c.name;
    if (*c.error) continue;
    EXPECT_EQ(cert.KeyAlgorithmKind(), c.kind) << c.name;
    // Key material exists only for the three RSA kinds with a well-formed RSAPublicKey.
    EXPECT_EQ(cert.PublicKeyData() != nullptr, c.keyMaterial) << c.name;
    // The key info is kept byte for byte as it appeared in the certificate.
    EXPECT_EQ(cert.TBSCertificate().SubjectPublicKeyInfo.Encoded, c.info) << c.name;
    EXPECT_FALSE(cert.PrivateKeyPresent()) << c.name;
    if (c.keyMaterial) {
      EXPECT_EQ(cert.PublicKeyData()->Kind(), c.kind);
      EXPECT_EQ(Hex(cert.RSAPublicKey()->Modulus()), "00c101");
      EXPECT_EQ(Hex(cert.RSAPublicKey()->Exponent()), "010001");
    }
  }
}

TEST(CertificateLoad, Base64TextLoadsLikeItsDer) {
  const Octets der = BaseCertificate();
  const std::string text = Base64Encode(der);
  // A PEM body without the header and footer lines.
  std::string broken;  // a PEM body: lines of 64 characters ending in CR LF
  for (std::size_t i = 0; i < text.size(); i += 64) broken += text.substr(i, 64) + "\r\n";
  // Each character followed by a zero octet, which is what makes the reader treat the input as
  // 16-bit text.
  Octets wide;  // 16-bit little-endian characters
  for (const char ch : text) wide.insert(wide.end(), {static_cast<std::uint8_t>(ch), 0});
  for (const Octets& form : {Octets(text.begin(), text.end()), Octets(broken.begin(), broken.end()), wide}) {
    TSvX509Certificate cert;
    ASSERT_EQ(LoadError(cert, form), "");
    // Every text form must decode to the very same DER.
    EXPECT_EQ(cert.EncodedOctets(), der);
  }
  // With its first character dropped, the text must not load.
  const std::string badLength = text.substr(1);
  TSvX509Certificate cert;
  EXPECT_EQ(LoadError(cert, Octets(badLength.begin(), badLength.end())), "Invalid certificate data");
}

TEST(CertificateLoad, TooLongIsRefusedNeverTruncated) {
  const Octets der = BaseCertificate();
  Octets big(40000, 0xFF);
  // A valid certificate followed by padding to 64 KiB + its size: a 16-bit
  // length would see the certificate alone.
  Octets wraps = der;
  wraps.resize(65536 + der.size(), 0);
  // 40000 zero octets as Base64: the limit is checked on the decoded size, not on the text size.
  const std::string text = Base64Encode(Octets(40000, 0));
  for (const Octets& input : {big, wraps, Octets(text.begin(), text.end())}) {
    TSvX509Certificate cert;
    // Loaded first so the checks below show that a refused input also wipes the earlier content.
    cert.LoadFromOctets(der);
    EXPECT_EQ(LoadError(cert, input), "X509: Certificate is too long");
    EXPECT_TRUE(cert.EncodedOctets().empty());
    EXPECT_TRUE(cert.SerialOctets().empty());
  }
  TSvX509Certificate limit;  // exactly at the limit the DER reader still gets to say no
  // A size equal to the limit passes the size check and is refused by the DER parse instead.
  EXPECT_EQ(LoadError(limit, Octets(TSvX509Certificate::kMaxEncodedSize, 0x30)), "Invalid certificate data");
}

TEST(CertificateLoad, AFailedLoadLeavesTheCertificateEmpty) {
  TSvX509Certificate cert;
  cert.LoadFromOctets(BaseCertificate());
  // The store name is not part of the parsed content.
  cert.SetStoreName(u"MY");
  // A SEQUENCE holding only an INTEGER, not a certificate.
  EXPECT_EQ(LoadError(cert, FromHex("30 03 02 01 01")), "Invalid certificate data");
  EXPECT_TRUE(cert.EncodedOctets().empty());
  EXPECT_TRUE(cert.SerialOctets().empty());
  EXPECT_EQ(cert.SubjectDN().EntryCount(), 0);
  EXPECT_TRUE(cert.SubjectFields().commonName.empty());
  EXPECT_EQ(cert.PublicKeyData(), nullptr);
  EXPECT_EQ(cert.KeyAlgorithmKind(), TSvKeyAlgorithmKind::None);
}

// Returns the digest unchanged as its "signature"; it only needs to exist for attach and copy
// checks.
class FakeKey final : public TSvPrivateKeyOperation {
public:
  Octets SignDigest(TSvHashAlgorithm, const Octets& digest) const override { return digest; }
  int KeyBits() const override { return 1024; }
};

TEST(CertificateKey, PrivatePartTravelsOnlyWhenAskedFor) {
  TSvX509Certificate cert;
  cert.LoadFromOctets(BaseCertificate());
  cert.SetStoreName(u"MY");
  EXPECT_FALSE(cert.PrivateKeyPresent());
  EXPECT_EQ(cert.PrivateKey(), nullptr);
  const auto key = std::make_shared<FakeKey>();
  // Works because the base certificate has an RSA key and therefore key material.
  EXPECT_TRUE(cert.AttachPrivateKey(key));
  EXPECT_TRUE(cert.PrivateKeyPresent());
  EXPECT_EQ(cert.PrivateKey(), key);

  TSvX509Certificate publicOnly, withKey, assigned;
  // Without the private part, the copy's key material is cloned with no private key.
  cert.CopyInto(publicOnly, false);
  cert.CopyInto(withKey, true);
  // Assign always copies with the private part.
  assigned.Assign(&cert);
  for (const TSvX509Certificate* copy : {&publicOnly, &withKey, &assigned}) {
    EXPECT_EQ(copy->EncodedOctets(), cert.EncodedOctets());
    EXPECT_EQ(copy->StoreName(), u"MY");
    ASSERT_NE(copy->RSAPublicKey(), nullptr);
    EXPECT_EQ(copy->RSAPublicKey()->Modulus(), cert.RSAPublicKey()->Modulus());
  }
  EXPECT_FALSE(publicOnly.PrivateKeyPresent());
  EXPECT_EQ(withKey.PrivateKey(), key);
  EXPECT_EQ(assigned.PrivateKey(), key);
  // Copies clone the key material, so copying never takes the key away from the source.
  EXPECT_TRUE(cert.PrivateKeyPresent());  // the source keeps its key

  // Copying into itself without the private part detaches the source's own private key.
  cert.CopyInto(cert, false);
  EXPECT_FALSE(cert.PrivateKeyPresent());

  // A reload rebuilds key material from the certificate alone, so the attached key is gone.
  withKey.LoadFromOctets(BaseCertificate());  // new content, no key
  EXPECT_FALSE(withKey.PrivateKeyPresent());
  assigned.ResetContent();
  EXPECT_FALSE(assigned.PrivateKeyPresent());
  EXPECT_TRUE(assigned.EncodedOctets().empty());

  TSvX509Certificate empty, target;
  target.LoadFromOctets(BaseCertificate());
  // An empty source clears the target instead of leaving its old certificate.
  empty.CopyInto(target, true);
  EXPECT_TRUE(target.EncodedOctets().empty());

  TSvRelativeDistinguishedName name;
  try {
    // Any source that is not a certificate raises a convert error naming both types.
    target.Assign(&name);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Can not assign TSvRelativeDistinguishedName to TSvX509Certificate");
  }
}

TEST(CertificateKey, NoKeyMaterialNoPrivatePart) {
  TSvX509Certificate cert;
  cert.LoadFromOctets(Changed([](std::vector<Octets>& t) {
    // An EC key has no key material, so there is nothing to attach a private key to.
    t[6] = PublicKeyInfo("1.2.840.10045.2.1", FromHex("06 03 2B 81 04"), FromHex("04 AA BB"));
  }));
  EXPECT_FALSE(cert.AttachPrivateKey(std::make_shared<FakeKey>()));
  EXPECT_FALSE(cert.PrivateKeyPresent());
}

}  // namespace
}  // namespace sv

// Certificates made with OpenSSL at test time, read by our reader, compared
// with what `openssl x509` prints for them.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "cert_factory.h"
#include "test_support.h"
#include "testsupport/core/peers.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/name_text.h"
#include "xmlsig/crypto/oid.h"
#include "xmlsig/crypto/serial_number.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace sv {
namespace {

using test::CertificatePlan;
using test::Bytes;
using test::FromHex;
using test::Hex;
using test::N;
using test::Trimmed;

// Dotted OIDs of the attribute types used in the plans.
constexpr const char* kC = "2.5.4.6";
constexpr const char* kO = "2.5.4.10";
constexpr const char* kOU = "2.5.4.11";
constexpr const char* kCN = "2.5.4.3";
constexpr const char* kL = "2.5.4.7";
constexpr const char* kST = "2.5.4.8";
constexpr const char* kSerialNumber = "2.5.4.5";
constexpr const char* kEmail = "1.2.840.113549.1.9.1";

std::vector<test::NameAttribute> PlainSubject(std::string_view cn) {
  return {test::Printable(kC, "BR"), test::Utf8(kO, "Transportes Exemplo, Ltda"), test::Utf8(kCN, cn)};
}

// A plan with a plain subject, serial 01 and UTCTime validity, then changed by `tweak`.
CertificatePlan Plan(std::string label, int bits, const std::function<void(CertificatePlan&)>& tweak = {}) {
  CertificatePlan s;
  s.label = std::move(label);
  s.bits = bits;
  s.serial = {0x01};
  s.subject = PlainSubject(s.label);
  s.issuer = {test::Printable(kC, "BR"), test::Utf8(kO, "ICP-Brasil"), test::Utf8(kOU, "AC Teste"),
              test::Utf8(kCN, "AC Teste v5")};
  if (tweak) tweak(s);
  return s;
}

std::vector<CertificatePlan> Plans() {
  return {
      Plan("rsa1024", 1024),
      Plan("rsa2048_20_octet_serial", 2048,
           [](CertificatePlan& s) {
             s.serial = FromHex("7F 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13");
             s.subjectKeyIdentifier = false;
           }),
      Plan("rsa4096", 4096, [](CertificatePlan& s) { s.serial = FromHex("00 8F 01"); }),
      Plan("exponent_3", 1024, [](CertificatePlan& s) { s.exponent = 3; }),
      Plan("negative_serial", 1024, [](CertificatePlan& s) { s.serial = FromHex("FB"); }),
      Plan("negative_serial_long", 1024, [](CertificatePlan& s) { s.serial = FromHex("80 00 00 00 00 00 00 01"); }),
      Plan("utc_both_sides_of_2050", 1024,
           [](CertificatePlan& s) {
             // Under the RFC 5280 UTCTime rule, "50" is 1950 and "49" is 2049, so the validity
             // spans both centuries.
             s.notBefore = "500101000000Z";
             s.notAfter = "491231235959Z";
           }),
      Plan("generalized_time", 1024,
           [](CertificatePlan& s) {
             s.notBeforeGeneralized = s.notAfterGeneralized = true;
             // 1940 is a leap year, so 29 February is valid. Both years fall outside UTCTime's
             // 1950–2049 range.
             s.notBefore = "19400229120000Z";
             s.notAfter = "20600630235958Z";
           }),
      Plan("string_types", 1024,
           [](CertificatePlan& s) {
             s.subject = {test::Printable(kC, "BR"), test::T61Latin1(kST, u"São Paulo"), test::Ia5(kL, "Campinas"),
                          test::Bmp(kO, u"Ośrodek Ÿ Łódź"), test::Utf8(kOU, "Motorista € 🚚"),
                          test::Bmp(kCN, u"José da Silva"), test::Ia5(kEmail, "jose@exemplo.com.br")};
           }),
      Plan("multi_valued_rdn", 1024,
           [](CertificatePlan& s) {
             s.subject = {test::Printable(kC, "BR"), test::Utf8(kO, "ICP-Brasil"),
                          test::Utf8(kCN, "EMPRESA EXEMPLO:12345678000195"), test::Printable(kSerialNumber, "123")};
             // Puts serialNumber into the commonName's RDN, making it multi-valued.
             s.subject.back().sameRdn = true;
           }),
      Plan("version_1", 1024, [](CertificatePlan& s) { s.version = 1; }),
      // Above the reader's first buffer of 4096 octets, below its limit.
      Plan("large", 2048,
           [](CertificatePlan& s) {
             // 100 × 250 = 25,000 octets of attribute values alone.
             for (int i = 0; i < 100; ++i)
               s.subject.push_back(test::Utf8(kOU, std::string(250, static_cast<char>('a' + i % 26))));
           }),
  };
}

// m runs from 1 to 12.
std::string Months(int m) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return kMonths[m - 1];
}

// A date-time as `openssl x509 -startdate` prints it.
std::string OpenSslDate(TDateTime t) {
  const TDateTimeParts p = t.Decode();
  char text[64];
  std::snprintf(text, sizeof text, "%s %2d %02d:%02d:%02d %d GMT", Months(p.month).c_str(), p.day, p.hour, p.minute,
                p.second, p.year);
  return text;
}

// A name as `-nameopt sep_multiline,oid,utf8` prints it: one RDN a line.
std::string MultilineName(const TSvRelativeDistinguishedName& name) {
  std::string text;
  for (int i = 0; i < name.EntryCount(); ++i) {
    text += i > 0 && name.EntryGroup(i) == name.EntryGroup(i - 1) ? " + " : "\n    ";
    text += OIDText(name.EntryType(i)) + "=" + U16ToUtf8(RDNValueText(name, i));
  }
  return text;
}

// Returns the trimmed rest of the line after the first occurrence of prefix, or "" when it is
// absent. On a last line with no newline, the npos arithmetic gives a huge count, and substr then
// takes the rest of the text.
std::string Field(const std::string& output, const std::string& prefix) {
  const auto at = output.find(prefix);
  if (at == std::string::npos) return "";
  return Trimmed(output.substr(at + prefix.size(), output.find('\n', at) - at - prefix.size()));
}

// What a peer printed; the current test fails when it does not succeed.
std::string OutputOf(const mdfe::testcore::ProcessResult& r) {
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  return r.output;
}

// What `openssl x509 -noout` prints for the certificate with these options.
std::string X509(const Octets& der, std::vector<std::string> options) {
  options.insert(options.begin(), {"x509", "-inform", "DER", "-noout"});
  return OutputOf(mdfe::testcore::RunOpenSsl(options, N(der)));
}

class CertificateAgainstOpenSsl : public ::testing::TestWithParam<CertificatePlan> {};

// Loading and re-encoding must give back exactly the DER that OpenSSL made.
TEST_P(CertificateAgainstOpenSsl, ReadsWhatOpenSslPrints) {
  const CertificatePlan& plan = GetParam();
  const Octets der = test::MakeCertificate(plan);

  TSvX509Certificate cert;
  ASSERT_NO_THROW(cert.LoadFromOctets(der));
  EXPECT_EQ(cert.EncodedOctets(), der);

  // Serial: the octets as encoded, and the value as OpenSSL prints it.
  EXPECT_EQ(Hex(cert.SerialOctets()), Hex(plan.serial));
  // OpenSSL prints the serial in hexadecimal. Python's int(…, 16) turns it into decimal and also
  // accepts a leading '-'.
  const std::string peerSerial = Field(X509(der, {"-serial"}), "serial=");
  const std::string decimal = Trimmed(
      OutputOf(mdfe::testcore::RunProcess({"python3", "-c", "import sys; print(int(sys.argv[1], 16))", peerSerial})));
  EXPECT_EQ(U16ToUtf8(SerialNumberText(cert.SerialOctets())), decimal);

  // Names, attribute by attribute, in certificate order.
  EXPECT_EQ(MultilineName(cert.SubjectDN()),
            Trimmed(X509(der, {"-nameopt", "sep_multiline,oid,utf8", "-subject"})).substr(8));
  EXPECT_EQ(MultilineName(cert.IssuerDN()),
            Trimmed(X509(der, {"-nameopt", "sep_multiline,oid,utf8", "-issuer"})).substr(7));

  // Validity.
  EXPECT_EQ(OpenSslDate(cert.NotBefore()), Field(X509(der, {"-startdate"}), "notBefore="));
  EXPECT_EQ(OpenSslDate(cert.NotAfter()), Field(X509(der, {"-enddate"}), "notAfter="));

  // Public key.
  EXPECT_EQ(cert.KeyAlgorithmKind(), TSvKeyAlgorithmKind::RSA);
  const TSvRSAKeyMaterial* rsa = cert.RSAPublicKey();
  ASSERT_NE(rsa, nullptr);
  Octets modulus = rsa->Modulus();
  // A zero octet must lead exactly when the next octet's top bit is set, as a minimal positive
  // INTEGER requires.
  EXPECT_EQ(modulus[0] == 0, (modulus[1] & 0x80) != 0) << "a zero octet only where the sign needs it";
  while (!modulus.empty() && modulus[0] == 0) modulus.erase(modulus.begin());
  // After stripping, octets × 8 must equal the key size. Example: 2048 bits is 256 octets.
  EXPECT_EQ(modulus.size() * 8, static_cast<std::size_t>(plan.bits));
  EXPECT_EQ(Hex(modulus), Hex(FromHex(Field(X509(der, {"-modulus"}), "Modulus="))));
  const std::string text = X509(der, {"-text"});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("Exponent: ([0-9]+)")));
  // The exponent is a positive INTEGER content like a serial, so SerialNumberText gives its
  // decimal form to match "Exponent: 65537".
  EXPECT_EQ(U16ToUtf8(SerialNumberText(rsa->Exponent())), m[1].str());
  // -pubkey prints PEM, and pkey turns it into DER SubjectPublicKeyInfo to compare with the
  // encoded field of the TBS certificate.
  const std::string pubkey =
      OutputOf(mdfe::testcore::RunOpenSsl({"pkey", "-pubin", "-outform", "DER"}, X509(der, {"-pubkey"})));
  EXPECT_EQ(Hex(cert.TBSCertificate().SubjectPublicKeyInfo.Encoded), Hex(Bytes(pubkey)));

  // Version and subject key identifier.
  ASSERT_TRUE(std::regex_search(text, m, std::regex("Version: ([0-9]+)")));
  EXPECT_EQ(std::to_string(cert.Version()), m[1].str());
  const bool hasSki = text.find("Subject Key Identifier") != std::string::npos;
  EXPECT_EQ(cert.HasSubjectKeyIdentifier(), hasSki);
  if (hasSki) {
    ASSERT_TRUE(std::regex_search(text, m, std::regex("Subject Key Identifier: *\n *([0-9A-F:]+)")));
    EXPECT_EQ(Hex(cert.SubjectKeyIdentifier()), Hex(FromHex(m[1].str())));
  }
  // Follows the factory: version 3 always gets basic constraints plus a subject key identifier
  // unless the plan turns it off, and version 1 gets none.
  EXPECT_EQ(cert.Extensions().size(), plan.version == 3 ? (plan.subjectKeyIdentifier ? 2u : 1u) : 0u);

  // The certificate text as the signer writes it into X509Certificate.
  EXPECT_EQ(Base64Encode(cert.EncodedOctets()), OutputOf(mdfe::testcore::RunOpenSsl({"base64", "-A"}, N(der))));
}

// Labels become test names, so they hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CertificateAgainstOpenSsl, ::testing::ValuesIn(Plans()),
                         [](const ::testing::TestParamInfo<CertificatePlan>& p) { return p.param.label; });

// The subject mixes a comma, a semicolon, angle brackets and non-ASCII text, so both sides must
// escape alike under esc_2253. The utf8 option leaves non-ASCII characters unescaped.
TEST(CertificatePeer, DistinguishedNameTextOfASimpleNameEqualsRfc2253Output) {
  CertificatePlan plan = Plan("dn", 1024);
  plan.subject = {test::Printable(kC, "BR"), test::Utf8(kST, "SP"), test::Utf8(kO, "Transportes A, B; C"),
                  test::Utf8(kOU, "Frota <Sul>"), test::Utf8(kCN, "Motorista São")};
  const Octets der = test::MakeCertificate(plan);
  TSvX509Certificate cert;
  cert.LoadFromOctets(der);
  const std::string peer = X509(der, {"-subject", "-nameopt", "sep_comma_plus_space,sname,esc_2253,utf8"});
  EXPECT_EQ(U16ToUtf8(DistinguishedNameText(cert.SubjectDN())), Field(peer, "subject="));
}

// The cleared issuer makes the factory reuse the subject, so both field records must be equal.
// Each field holds text decoded from its string type, and index 5 of the list is the first
// commonName.
TEST(CertificatePeer, NameRecordsHoldTheDecodedText) {
  CertificatePlan plan = Plan("records", 1024);
  plan.issuer.clear();
  plan.subject = {test::Printable(kC, "BR"), test::T61Latin1(kST, u"São Paulo"), test::Ia5(kL, "Campinas"),
                  test::Bmp(kO, u"Łódź Transportes"), test::Utf8(kOU, "Frota €"),
                  test::Bmp(kCN, u"José"), test::Utf8(kCN, "Second CN"), test::Ia5(kEmail, "a@b.br")};
  TSvX509Certificate cert;
  cert.LoadFromOctets(test::MakeCertificate(plan));
  const TSvX509NameFields& f = cert.SubjectFields();
  EXPECT_EQ(f.countryName, u"BR");
  EXPECT_EQ(f.stateOrProvinceName, u"São Paulo");
  EXPECT_EQ(f.localityName, u"Campinas");
  EXPECT_EQ(f.organizationName, u"Łódź Transportes");
  EXPECT_EQ(f.organizationalUnitName, u"Frota €");
  EXPECT_EQ(f.commonName, u"Second CN");  // a later attribute of a type replaces the earlier one
  EXPECT_EQ(f.emailAddress, u"a@b.br");
  EXPECT_EQ(cert.SubjectDN().EntryCount(), 8);  // while the list keeps both
  EXPECT_EQ(RDNValueText(cert.SubjectDN(), 5), u"José");
  EXPECT_EQ(cert.IssuerFields(), f);  // self-issued
}

}  // namespace
}  // namespace sv

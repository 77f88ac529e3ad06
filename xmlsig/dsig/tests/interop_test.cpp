// Documents signed the way the signing library signs them, checked against
// xmlsec1 (verification, and its canonical forms of the reference and of
// SignedInfo), openssl (digest, signature value, certificate, modulus) and
// xmllint (the MDF-e schemas).
#include "dsig_test_support.h"

#include "xmlsig/crypto/base64.h"

namespace sv::test {
namespace {

constexpr const char* kIssuer = "C=BR, O=Teste, CN=Autoridade de Teste";
constexpr const char* kSubject = "C=BR, ST=SP, O=Transportadora Exemplo\\, Ltda, CN=TRANSPORTADORA EXEMPLO:12345678000195";
// The Signature xmlsec1 verifies when the document holds others.
const std::vector<std::string> kSignatureXPath = {"--node-xpath", "/*/*[local-name()='Signature']"};

// A buffer that xmlsec1 --print-debug shows ("PreDigest", "PreSigned").
std::string XmlsecBuffer(const std::string& output, const std::string& label) {
  const std::string start = "== " + label + " data - start buffer:\n";
  const std::string end = "\n== " + label + " data - end buffer";
  const std::size_t a = output.find(start);
  const std::size_t b = a == std::string::npos ? a : output.find(end, a + start.size());
  if (b == std::string::npos) return "<no " + label + " buffer>";
  return output.substr(a + start.size(), b - a - start.size());
}

// What openssl says the signature of `identity` over these files holds.
struct PeerValues {
  std::string digest, signatureValue, certificate, modulus;
};

PeerValues FromOpenSsl(const SigningIdentity& identity, const std::filesystem::path& preDigest,
                       const std::filesystem::path& preSigned) {
  PeerValues v;
  const auto base64 = [](const std::string& octets) { return OpenSslOutput({"base64", "-A"}, octets); };
  v.digest = base64(OpenSslOutput({"dgst", "-sha1", "-binary", preDigest.string()}));
  v.signatureValue =
      base64(OpenSslOutput({"dgst", "-sha1", "-binary", "-sign", identity.privateKey.string(), preSigned.string()}));
  v.certificate = base64(OpenSslOutput({"x509", "-outform", "DER", "-in", identity.certificate.string()}));
  const std::string modulus =
      Trimmed(OpenSslOutput({"x509", "-noout", "-modulus", "-in", identity.certificate.string()}));
  v.modulus = Base64Encode(FromHex(modulus.substr(modulus.find('=') + 1)));
  return v;
}

// The Signature element as the signer writes it, and as the front leaves it.
std::string ExpectedSignature(const std::string& uri, const PeerValues& v, const std::string& serial, bool stripped) {
  std::string keyInfo = "<KeyInfo>";
  if (!stripped)
    keyInfo += "<KeyValue><RSAKeyValue><Modulus>" + v.modulus +
               "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></KeyValue>";
  keyInfo += "<X509Data>";
  if (!stripped)
    keyInfo += std::string("<X509IssuerSerial><X509IssuerName>") + kIssuer + "</X509IssuerName><X509SerialNumber>" +
               serial + "</X509SerialNumber></X509IssuerSerial><X509SubjectName>" + kSubject + "</X509SubjectName>";
  keyInfo += "<X509Certificate>" + v.certificate + "</X509Certificate></X509Data></KeyInfo>";
  return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
         "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
         "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"" +
         uri +
         "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
         "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
         "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>" +
         v.digest + "</DigestValue></Reference></SignedInfo><SignatureValue>" + v.signatureValue +
         "</SignatureValue>" + keyInfo + "</Signature>";
}

// The untouched document as the writer writes it, with `signature` where the
// signer puts it: last in the root element, before closing white space.
std::string WithSignature(const std::string& written, const std::string& signature) {
  std::size_t at = written.rfind("</");
  while (at > 0 && std::string(" \t\r\n").find(written[at - 1]) != std::string::npos) --at;
  return written.substr(0, at) + signature + written.substr(at);
}

struct RoadCase {
  const char* name;
  const char* fixture;
  const char16_t* target;
  const char* idElement;  // for xmlsec1 --id-attr:Id
  int bits;
  bool crlf;
  const char* schema;      // "" when the document has none
  bool selectSignature;    // the document holds other signatures: kSignatureXPath names the one to verify
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class SigningRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(SigningRoad, VerifiesAndIsWrittenExactly) {
  const RoadCase& c = GetParam();
  const SigningIdentity& identity = Identity(c.bits);
  std::string source = Fixture(c.fixture);
  if (c.crlf) source = WithCRLF(source);
  const std::string untouched = Save(*Load(source));

  auto doc = Load(source);
  TSvXMLDOMElement* target = FirstElement(*doc, c.target);
  ASSERT_NE(target, nullptr);
  const SignedParts parts = SignLikeTheLibrary(*doc, *target, *identity.signer);
  TempFolder dir;
  const std::string signedBytes = doc->SaveToBytes(xcmNone, u"utf-8", TSvByteOrderMark::Write);
  WriteFile(dir / "signed.xml", signedBytes);

  // xmlsec1 verifies it and shows what it canonicalized.
  const std::vector<std::string> select = c.selectSignature ? kSignatureXPath : std::vector<std::string>{};
  std::vector<std::string> debug{"--store-references", "--store-signatures", "--print-debug"};
  debug.insert(debug.end(), select.begin(), select.end());
  const ProcessResult verified = VerifyWithXmlsec(dir / "signed.xml", identity.caCertificate, c.idElement, debug);
  ASSERT_TRUE(verified.Succeeded()) << verified.Describe().substr(0, 2000);
  const std::string preDigest = XmlsecBuffer(verified.output, "PreDigest");
  const std::string preSigned = XmlsecBuffer(verified.output, "PreSigned");
  EXPECT_EQ(CanonicalOctets(target, xcmCanon), preDigest);
  EXPECT_EQ(N(parts.signedData), preSigned);
  WriteFile(dir / "predigest.bin", preDigest);
  WriteFile(dir / "presigned.bin", preSigned);

  // Every value from openssl, every byte as the signer writes them.
  const PeerValues peer = FromOpenSsl(identity, dir / "predigest.bin", dir / "presigned.bin");
  EXPECT_EQ(Base64Encode(parts.digest), peer.digest);
  EXPECT_EQ(parts.value.size(), static_cast<std::size_t>(c.bits / 8));
  const std::string uri = "#" + N(target->GetAttribute(u"Id"));
  const std::string serial = c.bits == 1024 ? "65281" : "28772997619311";
  EXPECT_EQ(signedBytes, "\xEF\xBB\xBF" + WithSignature(untouched, ExpectedSignature(uri, peer, serial, false)));

  // What the front leaves still verifies, and is what the schema expects.
  StripKeyInfoLikeTheFront(*doc);
  const std::string stripped = Save(*doc);
  EXPECT_EQ(stripped, WithSignature(untouched, ExpectedSignature(uri, peer, serial, true)));
  WriteFile(dir / "stripped.xml", stripped);
  EXPECT_TRUE(Succeeded(VerifyWithXmlsec(dir / "stripped.xml", identity.caCertificate, c.idElement, select)));
  if (*c.schema != '\0') {
    EXPECT_TRUE(Succeeded(mdfe::testsupport::ValidateAgainstSchema(dir / "stripped.xml",
                                                                    mdfe::testsupport::OfficialSchema(c.schema))));
  }
}

constexpr const char* kMDFe = "http://www.portalfiscal.inf.br/mdfe:infMDFe";
constexpr const char* kEvento = "http://www.portalfiscal.inf.br/mdfe:infEvento";

const RoadCase kRoads[] = {
    {"MDFe1024", "mdfe.xml", u"infMDFe", kMDFe, 1024, false, "mdfe_v3.00.xsd", false},
    {"MDFe2048", "mdfe.xml", u"infMDFe", kMDFe, 2048, false, "mdfe_v3.00.xsd", false},
    {"MDFe4096", "mdfe.xml", u"infMDFe", kMDFe, 4096, false, "mdfe_v3.00.xsd", false},
    {"Evento2048", "evento.xml", u"infEvento", kEvento, 2048, false, "eventoMDFe_v3.00.xsd", false},
    {"IndentedCRLF", "mdfe-indented.xml", u"infMDFe", kMDFe, 2048, true, "", false},
    {"NamespaceAndXmlContext", "subset-context.xml", u"item", "urn:inner:item", 2048, false, "", true},
};

INSTANTIATE_TEST_SUITE_P(Peers, SigningRoad, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase>& c) { return std::string(c.param.name); });

// About one signature in 256 begins with a zero octet; the value keeps it.
TEST(SigningRoadPeers, SignatureValueWithALeadingZeroOctet) {
  const SigningIdentity& identity = Identity(1024);
  const std::string source = Fixture("mdfe.xml");
  for (int attempt = 0; attempt < 5000; ++attempt) {
    const std::string nMDF = "<nMDF>" + std::to_string(1000 + attempt) + "</nMDF>";
    std::string variant = source;
    variant.replace(variant.find("<nMDF>123</nMDF>"), 16, nMDF);
    auto doc = Load(variant);
    const SignedParts parts = SignLikeTheLibrary(*doc, *FirstElement(*doc, u"infMDFe"), *identity.signer);
    ASSERT_EQ(parts.value.size(), 128u);
    if (parts.value[0] != 0) continue;
    StripKeyInfoLikeTheFront(*doc);
    TempFolder dir;
    WriteFile(dir / "signed.xml", Save(*doc));
    EXPECT_TRUE(Succeeded(VerifyWithXmlsec(dir / "signed.xml", identity.caCertificate, kMDFe)));
    EXPECT_EQ(Base64Decode(N(FirstElement(*doc, u"SignatureValue")->GetText())), parts.value);
    return;
  }
  FAIL() << "no signature value began with a zero octet";
}

// An infMDFe that already holds an XML-DSig Signature: that signature is
// part of the signed data, as verifiers read the enveloped-signature
// transform. Leaving every signature out gives a digest no verifier accepts.
TEST(SigningRoadPeers, EarlierSignatureInsideTheSignedElement) {
  const SigningIdentity& identity = Identity(2048);
  std::string source = Fixture("mdfe.xml");
  source.replace(source.find("</infMDFe>"), 0,
                 "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>");
  for (bool ownSignature : {true, false}) {
    auto doc = Load(source);
    SignLikeTheLibrary(*doc, *FirstElement(*doc, u"infMDFe"), *identity.signer, ownSignature);
    TempFolder dir;
    WriteFile(dir / "signed.xml", Save(*doc));
    const ProcessResult verified = VerifyWithXmlsec(dir / "signed.xml", identity.caCertificate, kMDFe, kSignatureXPath);
    EXPECT_EQ(verified.Succeeded(), ownSignature) << verified.Describe();
  }
}

}  // namespace
}  // namespace sv::test

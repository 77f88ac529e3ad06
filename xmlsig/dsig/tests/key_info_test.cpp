// KeyInfo: the KeyValue derived from the certificate and the X509Data content.
#include "dsig_test_support.h"

#include "xmlsig/crypto/base64.h"

namespace sv::test {
namespace {

std::string Base64Of(const Octets& octets) { return Base64Encode(octets); }

class KeyInfoTest : public ::testing::Test {
protected:
  // Every test in the fixture uses the shared 2048-bit identity, so the serial and names in the
  // expected text come from that leaf.
  const SigningIdentity& id = Identity(2048);
  std::unique_ptr<TSvXMLDOMDocument> doc = TSvXMLDOMDocument::Create();

  // Prepends "x509 -noout -in" and the leaf's path, so callers pass only the field option.
  std::string OpenSslField(std::vector<std::string> args) {
    args.insert(args.begin(), {"x509", "-noout", "-in", id.certificate.string()});
    return OpenSslOutput(args);
  }
};

TEST_F(KeyInfoTest, ModelFromX509DataHasKeyValueThenX509Data) {
  TSvXMLKeyInfoX509Data data(false);
  data.Certificate = id.signer.get();
  TSvXMLKeyInfo info;
  EXPECT_TRUE(info.IsEmpty());
  info.AddKeyData(&data);
  ASSERT_EQ(info.Count(), 1);
  EXPECT_FALSE(info.IsEmpty());
  const auto& value = dynamic_cast<const TSvXMLKeyInfoRSAData&>(info.Items(0));

  // The modulus as openssl reads it; the certificate's INTEGER has a zero in front.
  std::string modulus = OpenSslField({"-modulus"});
  // The text after '=' is the hex modulus: 512 digits, 256 octets. The model keeps 257 octets, yet
  // the Modulus written below is the base64 of the 256 octets, so the zero is dropped on output.
  modulus = modulus.substr(modulus.find('=') + 1);
  const Octets expectedModulus = FromHex(modulus);
  ASSERT_EQ(expectedModulus.size(), 256u);
  EXPECT_EQ(value.Modulus.size(), 257u);
  EXPECT_EQ(value.Modulus[0], 0);

  const std::string der =
      OpenSslOutput({"base64", "-A"}, OpenSslOutput({"x509", "-outform", "DER", "-in", id.certificate.string()}));
  // KeyValue, derived from the certificate, comes before X509Data. The serial number is written in
  // decimal.
  EXPECT_EQ(Written(info.SaveToXML(doc.get())),
            "<KeyInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><KeyValue><RSAKeyValue><Modulus>" +
                Base64Of(expectedModulus) +
                "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></KeyValue><X509Data><X509IssuerSerial>"
                "<X509IssuerName>C=BR, O=Teste, CN=Autoridade de Teste</X509IssuerName>"
                "<X509SerialNumber>28772997619311</X509SerialNumber></X509IssuerSerial>"
                "<X509SubjectName>C=BR, ST=SP, O=Transportadora Exemplo\\, Ltda, CN=TRANSPORTADORA "
                "EXEMPLO:12345678000195</X509SubjectName><X509Certificate>" +
                der + "</X509Certificate></X509Data></KeyInfo>");
  EXPECT_EQ(info.KeyData, &data);
  // Clear empties the items and also resets KeyData to null.
  info.Clear();
  EXPECT_EQ(info.Count(), 0);
  EXPECT_EQ(info.KeyData, nullptr);
}

TEST_F(KeyInfoTest, ContentFlagsChooseTheX509Children) {
  TSvXMLKeyInfoX509Data data(false);
  data.Certificate = id.signer.get();
  data.Prepare();
  ASSERT_EQ(data.SubjectKeyIdentifiers.size(), 1u);  // prepared even when not written
  std::string ski = OpenSslField({"-ext", "subjectKeyIdentifier"});
  // The SKI hex sits on the line after the one naming the extension, so the text is cut just past
  // that line's newline.
  ski = ski.substr(ski.find('\n', ski.find("Identifier")) + 1);
  const std::string skiBase64 = Base64Of(FromHex(ski));

  struct Case {
    std::uint8_t flags;
    std::vector<std::string> children;
  };
  // Each case's children come out in one fixed order whatever the flags. 13 = 8 + 4 + 1 adds
  // IssuerSerial and SubjectName to Certificate. 31 also sets 16, yet no X509CRL appears while CRL
  // is empty.
  const Case cases[] = {
      {13, {"X509IssuerSerial", "X509SubjectName", "X509Certificate"}},
      {8, {"X509Certificate"}},
      {2, {"X509SKI"}},
      {31, {"X509IssuerSerial", "X509SubjectName", "X509SKI", "X509Certificate"}},  // no CRL octets
      {0, {}},
  };
  for (const Case& c : cases) {
    data.ContentFlags = c.flags;
    // Each pass builds a fresh X509Data element, and ReleaseNode frees it afterwards, so no
    // element carries over into the next case.
    TSvXMLDOMNode* x509 = data.SaveToXML(doc.get(), nullptr);
    std::vector<std::string> names;
    for (TSvXMLDOMNode* n = x509->FirstChild(); n != nullptr; n = n->NextSibling()) names.push_back(N(n->NodeName()));
    EXPECT_EQ(names, c.children) << int(c.flags);
    if (c.flags == 2) {
      EXPECT_EQ(N(x509->FirstChild()->GetText()), skiBase64);
    }
    doc->ReleaseNode(x509);
  }
  // With only kCRL set, the three octets 1, 2, 3 are written as base64 AQID.
  data.ContentFlags = TSvXMLKeyInfoX509Data::kCRL;
  data.CRL = {1, 2, 3};
  EXPECT_EQ(Written(data.SaveToXML(doc.get(), nullptr)),
            "<X509Data xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><X509CRL>AQID</X509CRL></X509Data>");
}

TEST_F(KeyInfoTest, WithoutKeyValueAndOtherKeyInfoChildren) {
  TSvXMLKeyInfoX509Data data(false);
  data.Certificate = id.signer.get();
  // With IncludeKeyValue false, AddKeyData adds no RSA item, so Count stays 0. X509Data is still
  // written through KeyData.
  data.IncludeKeyValue = false;
  data.ContentFlags = TSvXMLKeyInfoX509Data::kSubjectName;
  TSvXMLKeyInfo info;
  info.AddKeyData(&data);
  EXPECT_EQ(info.Count(), 0);
  info.Id = u"ki";
  // The '&' is escaped as &amp; inside KeyName. The Id attribute is written before the namespace
  // declaration.
  info.KeyName = u"a&b";
  EXPECT_EQ(Written(info.SaveToXML(doc.get())),
            "<KeyInfo Id=\"ki\" xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><KeyName>a&amp;b</KeyName><X509Data>"
            "<X509SubjectName>C=BR, ST=SP, O=Transportadora Exemplo\\, Ltda, CN=TRANSPORTADORA "
            "EXEMPLO:12345678000195</X509SubjectName></X509Data></KeyInfo>");
  // A null document throws the same ESvXMLError message from both KeyInfo and X509Data.
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { info.SaveToXML(nullptr); }), "No XML document available.");
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { data.SaveToXML(nullptr, nullptr); }), "No XML document available.");
}

TEST_F(KeyInfoTest, ItemsAreOwnedAndIndexed) {
  TSvXMLKeyInfo info;
  // Add(nullptr) returns -1 and stores nothing. Each valid Add returns the new item's index.
  EXPECT_EQ(info.Add(nullptr), -1);
  EXPECT_EQ(info.Add(std::make_unique<TSvXMLKeyInfoRSAData>()), 0);
  EXPECT_EQ(info.Add(std::make_unique<TSvXMLKeyInfoRSAData>()), 1);
  info.Delete(0);
  EXPECT_EQ(info.Count(), 1);
  // After Delete(0) only index 0 remains, so index 1 is out of bounds. The message carries the
  // index asked for.
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { info.Items(1); }), "Index out of bounds (1).");
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { info.Delete(3); }), "Index out of bounds (3).");
}

TEST_F(KeyInfoTest, AdoptedCertificateBelongsToTheData) {
  auto copy = std::make_unique<TSvX509Certificate>();
  id.signer->CopyInto(*copy, false);
  TSvXMLKeyInfoX509Data data(false);
  // AdoptCertificate sets OwnsData. Prepare then fills one issuer-serial and one subject name from
  // the adopted copy.
  data.AdoptCertificate(std::move(copy));
  EXPECT_TRUE(data.OwnsData);
  data.Prepare();
  EXPECT_EQ(data.IssuerSerials.size(), 1u);
  EXPECT_EQ(data.SubjectNames.size(), 1u);
}

TEST(IssuerSerial, SerialNumbersAndNames) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvRelativeDistinguishedName issuer;
  // The expected issuer name shows the first entry as O, with its leading and trailing spaces
  // escaped as \20 and its comma as \,, and the second entry written by its dotted OID.
  issuer.AppendEntry({0x55, 0x04, 0x0A}, {' ', 'x', ',', 'y', ' '}, 0x0C);
  issuer.AppendEntry({0x55, 0x04, 0x05}, {'1', '2'}, 0x13);
  struct Case {
    Octets serial;
    bool hex;
    const char* text;
  };
  // Serials are read as unsigned big-endian: 01 00 gives 256, 00 FF 01 gives 65281, and 00 00
  // gives 0. With the hex flag, the octets are written as hex digits, 0100. Nine octets exceed 64
  // bits yet still print in full decimal.
  const Case cases[] = {
      {{0x01, 0x00}, false, "256"},
      {{0x00, 0x00}, false, "0"},
      {{0x00, 0xFF, 0x01}, false, "65281"},
      {{0x01, 0x00}, true, "0100"},
      {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11}, false, "335812727670730321937"},
  };
  for (const Case& c : cases) {
    TSvXMLIssuerSerial entry(issuer, c.serial);
    entry.HexSerialNumber = c.hex;
    EXPECT_EQ(Written(entry.SaveToXML(doc.get())),
              std::string("<X509IssuerSerial xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><X509IssuerName>"
                          "O=\\20x\\,y\\20, 2.5.4.5=12</X509IssuerName><X509SerialNumber>") +
                  c.text + "</X509SerialNumber></X509IssuerSerial>");
  }
}

TEST(RSAKeyValue, LeadingZerosAreNotWritten) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLKeyInfoRSAData data;
  // SetKey keeps the modulus exactly as given, leading zero included. SaveToXML drops leading zero
  // octets: 00 80 01 is written as gAE= (80 01), and 00 00 01 00 01 as AQAB (01 00 01).
  data.SetKey(TSvRSAKeyMaterial(TSvKeyAlgorithmKind::RSA, {0x00, 0x80, 0x01}, {0x00, 0x00, 0x01, 0x00, 0x01}));
  EXPECT_EQ(data.Modulus, (Octets{0x00, 0x80, 0x01}));
  EXPECT_EQ(Written(data.SaveToXML(doc.get(), nullptr)),
            "<KeyValue xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><RSAKeyValue><Modulus>gAE=</Modulus>"
            "<Exponent>AQAB</Exponent></RSAKeyValue></KeyValue>");
  TSvXMLKeyInfoRSAData empty;
  // Export with no key set leaves both Modulus and Exponent empty.
  empty.Export();
  EXPECT_TRUE(empty.Modulus.empty() && empty.Exponent.empty());
}

}  // namespace
}  // namespace sv::test

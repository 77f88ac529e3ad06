// The peers' helpers: each gives the peer's verdict, both ways.
#include <filesystem>

#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/pki.h"
#include "testsupport/temp_folder.h"

namespace mdfe::testsupport {
namespace {

TEST(CorePeers, TheSourceFolderHoldsTheOfficialSchemas) {
  EXPECT_TRUE(std::filesystem::is_regular_file(SourceFolder() / "CMakeLists.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(OfficialSchema("mdfe_v3.00.xsd")));
}

TEST(CorePeers, SchemaValidation) {
  const TempFolder folder;
  WriteFile(folder / "s.xsd",
            "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='n' type='xs:int'/></xs:schema>");
  struct Case {
    const char* document;
    bool valid;
  };
  for (const Case& c : {Case{"<n>12</n>", true}, Case{"<n>doze</n>", false}, Case{"<m>1</m>", false}}) {
    WriteFile(folder / "d.xml", c.document);
    const ProcessResult r = ValidateAgainstSchema(folder / "d.xml", folder / "s.xsd");
    EXPECT_EQ(r.Succeeded(), c.valid) << c.document << "\n" << r.Describe();
  }
}

TEST(CorePeers, CanonicalFormsOfXmllint) {
  const TempFolder folder;
  WriteFile(folder / "d.xml", "<r xmlns:u='urn:u' b='1'  a='2'><!--c--><e/></r>");
  const ProcessResult inclusive = CanonicalByXmllint(folder / "d.xml");
  ASSERT_TRUE(Succeeded(inclusive));
  EXPECT_EQ(inclusive.output, "<r xmlns:u=\"urn:u\" a=\"2\" b=\"1\"><!--c--><e></e></r>");
  const ProcessResult exclusive = CanonicalByXmllint(folder / "d.xml", true);
  ASSERT_TRUE(Succeeded(exclusive));
  EXPECT_EQ(exclusive.output, "<r a=\"2\" b=\"1\"><!--c--><e></e></r>");
  EXPECT_EQ(XmllintOnBytes({"--c14n"}, "<a  x='1'/>").output, "<a x=\"1\"></a>");
  EXPECT_FALSE(XmllintOnBytes({"--noout"}, "<a><b></a>").Succeeded());
}

// A document signed by xmlsec1 itself, verified through the helper: it holds
// with the issuer trusted, not once the document or the trust changes.
TEST(CorePeers, XmlsecVerification) {
  PkiBuilder pki;
  const IssuedCertificate ca = pki.Authority({.subject = "/CN=AC", .bits = 1024});
  const IssuedCertificate stranger = pki.Authority({.subject = "/CN=Outra", .bits = 1024});
  const IssuedCertificate signer = pki.Leaf(ca, {.subject = "/CN=Assinante", .bits = 1024});
  const TempFolder folder;
  WriteFile(folder / "template.xml",
            "<Doc xmlns=\"urn:t\"><Item Id=\"x1\">valor</Item>"
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
            "<Reference URI=\"#x1\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/></Transforms>"
            "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue/></Reference>"
            "</SignedInfo><SignatureValue/><KeyInfo><X509Data/></KeyInfo></Signature></Doc>");
  ASSERT_TRUE(Succeeded(RunProcess({"xmlsec1", "--sign", "--privkey-pem",
                                    signer.keyFile.string() + "," + signer.certificateFile.string(), "--id-attr:Id",
                                    "urn:t:Item", "--output", (folder / "signed.xml").string(),
                                    (folder / "template.xml").string()})));
  std::string tampered = ReadFile(folder / "signed.xml");
  tampered.replace(tampered.find(">valor<"), 7, ">outro<");
  WriteFile(folder / "tampered.xml", tampered);

  struct Case {
    const char* file;
    const IssuedCertificate* trusted;
    bool verifies;
  };
  for (const Case& c : {Case{"signed.xml", &ca, true}, Case{"tampered.xml", &ca, false},
                        Case{"signed.xml", &stranger, false}}) {
    const ProcessResult r = VerifyWithXmlsec(folder / c.file, {.trusted = c.trusted->certificateFile, .idElement = "urn:t:Item"});
    EXPECT_EQ(r.Succeeded(), c.verifies) << c.file << "\n" << r.Describe();
  }
}

TEST(CorePeers, OpensslTakesItsInputOnStandardInput) {
  const ProcessResult r = RunOpenSsl({"base64", "-A"}, "abc");
  ASSERT_TRUE(Succeeded(r));
  EXPECT_EQ(r.output, "YWJj");
}

}  // namespace
}  // namespace mdfe::testsupport

// The signer: properties, refusals, placement, the elements it writes.
#include "dsig_test_support.h"

#include "xmlsig/crypto/base64.h"

namespace sv::test {
namespace {

// The unsigned document every signer test starts from: infMDFe carries Id MDFe1, which the
// reference's URI "#MDFe1" names, and MDFe declares the default namespace urn:m that canonical
// forms carry down to infMDFe.
constexpr const char* kDocument = "<MDFe xmlns=\"urn:m\"><infMDFe Id=\"MDFe1\"><a>x</a></infMDFe></MDFe>";

// A signer set up as the signing road sets it, over the first infMDFe.
class SignerTest : public ::testing::Test {
protected:
  // Builds the signer the way the signing road does: one reference bound directly to infMDFe
  // through URINode, enveloped-signature then inclusive C14N, RSA-SHA1 over a certificate with a
  // private key, and an enveloped placement.
  void SetUp() override {
    doc = Load(kDocument);
    auto reference = std::make_unique<TSvXMLReference>();
    reference->URINode = FirstElement(*doc, u"infMDFe");
    reference->SetURI(u"#MDFe1");
    reference->TransformChain().Add(std::make_unique<TSvXMLEnvelopedSignatureTransform>());
    reference->TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
    references.Add(std::move(reference));
    // A 2048-bit key gives a 256-byte signature value, which RoadElementsInOrder checks.
    keyData.Certificate = Identity(2048).signer.get();
    signer.SignatureType = xstEnveloped;
    signer.SignatureMethod = xsmRSA_SHA1;
    // The signer keeps pointers to the fixture's reference list and key data; being declared
    // before signer, both are destroyed after it.
    signer.References = &references;
    signer.KeyData = &keyData;
  }

  // UpdateReferencesDigest, GenerateSignature, "#default", Save under `node`.
  TSvXMLDOMElement* Sign(TSvXMLDOMNode* node = nullptr, std::u16string_view prefixes = u"#default") {
    // The digests come first because SignedInfo carries them. The prefix list is set only after
    // GenerateSignature, which resets it to "#default ds". Save comes last and places the element.
    signer.UpdateReferencesDigest();
    signer.GenerateSignature();
    signer.Signature()->NamespacePrefixList = prefixes;
    // With no node given, the enveloped Signature is saved under the document element and ends up
    // as the last child of MDFe.
    TSvXMLDOMNode* placement = node != nullptr ? node : doc->DocumentElement();
    signer.Save(placement);
    return signer.Signature()->BoundElement;
  }

  std::unique_ptr<TSvXMLDOMDocument> doc;
  TSvXMLReferenceList references;
  TSvXMLKeyInfoX509Data keyData{false};
  TSvXMLSigner signer;
};

TEST_F(SignerTest, Defaults) {
  TSvXMLSigner fresh;
  EXPECT_EQ(fresh.CanonicalizationMethod(), xcmCanon);
  EXPECT_EQ(fresh.SignatureType, xstDetached);
  EXPECT_EQ(fresh.SignatureCompliance, xscDSIG);
  EXPECT_EQ(fresh.SignatureMethodType, xmtSig);
  EXPECT_EQ(fresh.MACMethod, xmmHMAC_MD5);
  EXPECT_EQ(fresh.SignatureMethod, xsmDSS);
  EXPECT_TRUE(fresh.IncludeKey);
  EXPECT_TRUE(fresh.KeyName.empty());
  EXPECT_EQ(fresh.Signature()->NamespacePrefixList, u"#default ds");
  // xcmNone is the only method refused here; the next step shows that an exclusive method is
  // accepted and read back.
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { fresh.SetCanonicalizationMethod(xcmNone); }),
            "No canonicalization method used.");
  fresh.SetCanonicalizationMethod(xcmExclCanon);
  EXPECT_EQ(fresh.CanonicalizationMethod(), xcmExclCanon);
}

TEST_F(SignerTest, RoadElementsInOrder) {
  TSvXMLDOMElement* signature = Sign();
  ASSERT_NE(signature, nullptr);
  EXPECT_EQ(signature->ParentNode(), doc->DocumentElement());
  EXPECT_EQ(doc->DocumentElement()->LastChild(), signature);
  const std::string saved = Save(*doc);
  const Octets& value = signer.Signature()->SignatureValue().Value;
  // The RSA signature is as long as the modulus: 2048 bits / 8 = 256 bytes.
  ASSERT_EQ(value.size(), 256u);
  // Only the part before the modulus is predictable, so the test compares a prefix. KeyInfo writes
  // KeyValue/RSAKeyValue first, then X509Data. With the prefix list "#default" the only namespace
  // declaration is the unprefixed one on Signature.
  const std::string head =
      "<MDFe xmlns=\"urn:m\"><infMDFe Id=\"MDFe1\"><a>x</a></infMDFe><Signature "
      "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
      "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
      "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#MDFe1\"><Transforms><Transform "
      "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
      "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
      "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>" +
      Base64Encode(references.Items(0).DigestValue) + "</DigestValue></Reference></SignedInfo><SignatureValue>" +
      Base64Encode(value) + "</SignatureValue><KeyInfo><KeyValue><RSAKeyValue><Modulus>";
  EXPECT_EQ(saved.substr(0, head.size()), head);
  // Base64 of 256 bytes: ceil(256 / 3) = 86 groups of 4 characters, which is 344.
  EXPECT_EQ(Base64Encode(value).size(), 344u);
  // A SHA-1 digest is 20 bytes: ceil(20 / 3) = 7 groups, which is 28 characters.
  EXPECT_EQ(Base64Encode(references.Items(0).DigestValue).size(), 28u);
  EXPECT_NE(saved.find("</Exponent></RSAKeyValue></KeyValue><X509Data><X509IssuerSerial><X509IssuerName>"),
            std::string::npos);
  EXPECT_TRUE(saved.ends_with("</X509Certificate></X509Data></KeyInfo></Signature></MDFe>"));
}

TEST_F(SignerTest, SignedInfoIsCanonicalizedInPlace) {
  Sign();
  // SignedData begins with SignedInfo carrying the dsig declaration in scope, and its empty
  // elements are written as start/end pairs, as inclusive C14N requires.
  const std::string signedData = N(signer.SignedData());
  EXPECT_EQ(signedData.rfind("<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><CanonicalizationMethod "
                             "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>",
                             0),
            0u);
  XmlNodeData data;
  data.Node = FirstElement(*doc, u"SignedInfo");
  // Canonicalizing the saved SignedInfo element again gives exactly what was signed, so the tree
  // still matches the signed octets after Save.
  EXPECT_EQ(signedData, N(CanonicalText(data, xcmCanon)));
}

TEST_F(SignerTest, PrefixLists) {
  struct Case {
    std::u16string_view list;
    const char* startTag;
  };
  const Case cases[] = {
      {u"#default ds",
       "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"},
      {u"#default", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"},
      // The tree binds the elements to the only declaration there is.
      {u"  ds  ", "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"},
      {u"", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"},
  };
  for (const Case& c : cases) {
    // Each case reloads a fresh document, rebinds the reference to the new infMDFe and clears its
    // digest, so the reference starts undigested for the new tree.
    doc = Load(kDocument);
    references.Items(0).URINode = FirstElement(*doc, u"infMDFe");
    references.Items(0).DigestValue.clear();
    Sign(nullptr, c.list);
    const std::string saved = Save(*doc);
    // The search is anchored right after </infMDFe>, so it checks the start tag of the Signature
    // placed there, not some other match. For example, "  ds  " yields a ds-prefixed Signature:
    // the surrounding blanks are ignored.
    EXPECT_NE(saved.find(std::string("</infMDFe>") + c.startTag), std::string::npos) << N(c.list);
  }
  // With an empty list, the declaration that a save writes on Signature is
  // the one its SignedInfo was canonicalized with; the children need none.
  EXPECT_NE(Save(*doc).find("#\"><SignedInfo><CanonicalizationMethod"), std::string::npos);
}

// Each case starts from a signer that would sign with RSA-SHA1 and then breaks one setting.
// GenerateSignature must throw, and the Save that follows finds no signature to write.
TEST_F(SignerTest, RefusalsBeforeAnythingIsBuilt) {
  struct Case {
    const char* name;
    std::function<void(TSvXMLSigner&)> setUp;
    const char* message;
  };
  const Case cases[] = {
      {"no key data", [](TSvXMLSigner& s) { s.KeyData = nullptr; s.SignatureMethod = TSvXMLSignatureMethod(9); },
       "No key data available."},
      {"no references", [](TSvXMLSigner& s) { s.References = nullptr; }, "No references to sign."},
      {"signature method", [](TSvXMLSigner& s) { s.SignatureMethod = TSvXMLSignatureMethod(7); },
       "Signature method not supported."},
      {"method type", [](TSvXMLSigner& s) { s.SignatureMethodType = TSvXMLSigMethodType(2); },
       "Signature method not supported."},
      {"HMAC method", [](TSvXMLSigner& s) { s.SignatureMethodType = xmtMAC; s.MACMethod = TSvXMLMACMethod(7); },
       "HMAC method not supported."},
      {"HMAC", [](TSvXMLSigner& s) { s.SignatureMethodType = xmtMAC; }, "HMAC key data expected."},
      {"DSA", [](TSvXMLSigner& s) { s.SignatureMethod = xsmDSS; }, "DSA key data expected."},
      {"EBICS", [](TSvXMLSigner& s) { s.SignatureCompliance = xscEBICS; }, "EBICS signatures are not supported."},
  };
  for (const Case& c : cases) {
    TSvXMLSigner s;
    s.References = &references;
    s.KeyData = &keyData;
    s.SignatureMethod = xsmRSA_SHA1;
    c.setUp(s);
    EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { s.GenerateSignature(); }), c.message) << c.name;
    TSvXMLDOMNode* node = doc->DocumentElement();
    EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { s.Save(node); }), "No signature generated.") << c.name;
  }
  // None of the refused signers touched the tree.
  EXPECT_EQ(Save(*doc), kDocument);
}

// A value set through the tree that XML cannot carry is never digested nor
// signed: the digest fails with the writer's error and nothing is added.
TEST_F(SignerTest, SetValuesXMLCannotCarryAreNotSigned) {
  // U+0007 is not a character XML 1.0 allows, so the writer used for digesting throws the DOM
  // syntax error, and UpdateReferencesDigest passes it on unchanged.
  FirstElement(*doc, u"a")->FirstChild()->SetNodeValue(u"x\u0007");
  EXPECT_EQ(ErrorOf<EXMLDOMSyntax>([&] { signer.UpdateReferencesDigest(); }),
            "TSvXMLDOMText: character U+0007 cannot be written in XML");
  FirstElement(*doc, u"a")->FirstChild()->SetNodeValue(u"x\u0085");  // a character XML carries
  ASSERT_NE(Sign(), nullptr);
  // U+0085 is written as its UTF-8 bytes C2 85.
  EXPECT_NE(Save(*doc).find("<a>x\xC2\x85</a>"), std::string::npos);
}

TEST_F(SignerTest, CertificateWithoutPrivateKey) {
  TSvX509Certificate publicOnly;
  // The false argument gives a certificate that the signer treats as having no RSA private key, as
  // the error on the next call shows.
  Identity(2048).signer->CopyInto(publicOnly, false);
  keyData.Certificate = &publicOnly;
  signer.UpdateReferencesDigest();
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.GenerateSignature(); }), "RSA key data expected.");
  TSvXMLDOMNode* node = doc->DocumentElement();
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.Save(node); }), "No signature generated.");
  // The failed generation left nothing to place, so the document is still the original text.
  EXPECT_EQ(Save(*doc), kDocument);
  keyData.Certificate = nullptr;
  // A missing certificate gives the same message as a certificate with no private key.
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.GenerateSignature(); }), "RSA key data expected.");
}

// In each case GenerateSignature succeeds and the error only shows up in Save. Save must then
// throw before it inserts anything.
TEST_F(SignerTest, FailuresInSaveLeaveTheDocumentAsItWas) {
  struct Case {
    const char* name;
    std::function<void(TSvXMLSigner&, TSvXMLReferenceList&)> setUp;
    const char* message;
  };
  const Case cases[] = {
      {"hash of the method", [](TSvXMLSigner& s, TSvXMLReferenceList&) { s.SignatureMethod = xsmRSA_SHA256; },
       "Hash algorithm not supported."},
      {"hooks", [](TSvXMLSigner& s, TSvXMLReferenceList&) { s.OnFormatText = [](auto&&...) {}; },
       "Formatting hooks are not supported."},
      // A reference left for Save whose data is nowhere: its failure is the signature's.
      {"reference without data",
       [](TSvXMLSigner&, TSvXMLReferenceList& refs) {
         auto r = std::make_unique<TSvXMLReference>();
         r->SetURI(u"#nowhere");
         r->Type = u"http://www.w3.org/2000/09/xmldsig#Object";
         refs.Add(std::move(r));
       },
       "Reference require context."},
  };
  for (const Case& c : cases) {
    TSvXMLSigner s;
    s.SignatureType = xstEnveloped;
    s.SignatureMethod = xsmRSA_SHA1;
    s.References = &references;
    s.KeyData = &keyData;
    // The third case appends a second reference to the shared list. The loop at the end of the
    // iteration trims the list back to the fixture's single reference.
    c.setUp(s, references);
    s.UpdateReferencesDigest();
    s.GenerateSignature();
    TSvXMLDOMNode* node = doc->DocumentElement();
    EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { s.Save(node); }), c.message) << c.name;
    // The document text must be byte-for-byte the original after each failed Save.
    EXPECT_EQ(Save(*doc), kDocument) << c.name;
    while (references.Count() > 1) references.Delete(references.Count() - 1);
  }
}

TEST_F(SignerTest, ReferenceRefreshIgnoresBadURIsOfDigestedReferences) {
  references.Items(0).SetURI(u"MDFe1");  // not local: the refresh fails, the digest stays
  Sign();
  // 20 bytes is a SHA-1 digest: the reference kept the digest it had and was not refreshed.
  EXPECT_EQ(references.Items(0).DigestValue.size(), 20u);
  // The non-local URI is written exactly as it was set.
  EXPECT_NE(Save(*doc).find("<Reference URI=\"MDFe1\">"), std::string::npos);
}

TEST_F(SignerTest, Placements) {
  TSvXMLDOMNode* none = nullptr;
  signer.UpdateReferencesDigest();
  signer.GenerateSignature();
  // Save takes its placement through an lvalue pointer. A null node is refused for enveloped and
  // detached signatures, and the document node itself is refused for enveloped and enveloping
  // ones.
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.Save(none); }), "No XML element available.");
  TSvXMLDOMNode* document = doc.get();
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.Save(document); }), "Invalid XML element.");
  signer.SignatureType = xstEnveloping;
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.Save(document); }), "Invalid XML element.");
  signer.SignatureType = xstDetached;
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { signer.Save(none); }), "No XML element available.");
  EXPECT_EQ(Save(*doc), kDocument);

  struct Case {
    const char* xml;
    const char* tail;  // what follows </Signature>
  };
  // The first two documents end in whitespace-only text before </MDFe>, and the signature goes in
  // front of it. The parser turns the \r\n of the second into \n. In the third, the text holds an
  // "x", and the signature is appended after it.
  const Case cases[] = {
      {"<MDFe xmlns=\"urn:m\"><infMDFe Id=\"MDFe1\"><a>x</a></infMDFe>\n</MDFe>", "\n</MDFe>"},
      {"<MDFe xmlns=\"urn:m\"><infMDFe Id=\"MDFe1\"><a>x</a></infMDFe>\r\n  \t</MDFe>", "\n  \t</MDFe>"},
      {"<MDFe xmlns=\"urn:m\"><infMDFe Id=\"MDFe1\"><a>x</a></infMDFe>x </MDFe>", "</MDFe>"},
  };
  signer.SignatureType = xstEnveloped;
  for (const Case& c : cases) {
    doc = Load(c.xml);
    references.Items(0).URINode = FirstElement(*doc, u"infMDFe");
    Sign();
    const std::string saved = Save(*doc);
    // 12 is the length of "</Signature>", so the substring is everything after the Signature
    // element.
    EXPECT_EQ(saved.substr(saved.find("</Signature>") + 12), c.tail) << c.xml;
  }
}

TEST_F(SignerTest, DetachedBesideAnElement) {
  doc = Load("<r><infMDFe Id=\"MDFe1\" xmlns=\"urn:m\"><a>x</a></infMDFe><sigs/></r>");
  references.Items(0).URINode = FirstElement(*doc, u"infMDFe");
  signer.SignatureType = xstDetached;
  // A detached signature is saved as a child of the given element, which here is a sibling of the
  // signed data.
  TSvXMLDOMElement* signature = Sign(FirstElement(*doc, u"sigs"));
  EXPECT_EQ(signature->ParentNode(), FirstElement(*doc, u"sigs"));
}

TEST_F(SignerTest, EnvelopingPutsTheNodeIntoAnObject) {
  doc = Load("<r><data Id=\"obj\">payload</data></r>");
  references.Clear();
  auto reference = std::make_unique<TSvXMLReference>();
  reference->SetURI(u"#obj");
  reference->Type = u"http://www.w3.org/2000/09/xmldsig#Object";
  reference->TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
  references.Add(std::move(reference));
  signer.SignatureType = xstEnveloping;
  signer.UpdateReferencesDigest();
  EXPECT_TRUE(references.Items(0).DigestValue.empty());  // left for Save
  signer.GenerateSignature();
  signer.Signature()->NamespacePrefixList = u"#default";
  TSvXMLDOMNode* node = FirstElement(*doc, u"data");
  signer.Save(node);
  // After Save, the node passed in points at the new Signature element (BoundElement) rather than
  // the data element.
  EXPECT_EQ(node, signer.Signature()->BoundElement);
  // The Object element around the data is written into the tree, yet Objects() stays empty.
  EXPECT_EQ(signer.Signature()->Objects().Count(), 0);
  const std::string saved = Save(*doc);
  // Signature takes the place of data in r, and data moves inside an Object after KeyInfo.
  EXPECT_EQ(saved.rfind("<r><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>", 0), 0u);
  EXPECT_NE(saved.find("</KeyInfo><Object><data Id=\"obj\">payload</data></Object></Signature></r>"), std::string::npos);
  XmlNodeData data;
  data.Node = FirstElement(*doc, u"data");
  // The digest that Save filled in is the SHA-1 of data's inclusive canonical octets at its new
  // place inside the Object.
  EXPECT_EQ(references.Items(0).DigestValue,
            HashOctets([&] { Octets o; AppendCanonicalOctets(data, xcmCanon, {}, o); return o; }(), xdmSHA1));
}

TEST_F(SignerTest, KeyInfoFollowsIncludeKeyAndKeyName) {
  signer.KeyName = u"chave";
  TSvXMLDOMElement* signature = Sign();
  // KeyName is written ahead of KeyValue inside KeyInfo.
  EXPECT_NE(Save(*doc).find("<KeyInfo><KeyName>chave</KeyName><KeyValue>"), std::string::npos);
  // The first signature is detached so that the second Save signs and places into an MDFe that
  // holds no Signature.
  doc->DocumentElement()->RemoveChild(signature);
  signer.KeyName.clear();
  signer.IncludeKey = false;
  Sign();
  const std::string saved = Save(*doc);
  // With IncludeKey off and no KeyName, no KeyInfo element is written, and SignatureValue is the
  // last child.
  EXPECT_EQ(saved.find("<KeyInfo"), std::string::npos);
  EXPECT_NE(saved.find("</SignatureValue></Signature></MDFe>"), std::string::npos);
}

TEST_F(SignerTest, GenerateSignatureAgainStartsOver) {
  signer.GenerateSignature();
  signer.Signature()->NamespacePrefixList = u"#default";
  // A second GenerateSignature rebuilds the signature, which restores the default prefix list.
  // Unlike Sign, it runs here with no UpdateReferencesDigest first.
  signer.GenerateSignature();
  EXPECT_EQ(signer.Signature()->NamespacePrefixList, u"#default ds");
  signer.Reset();
  EXPECT_TRUE(signer.SignedData().empty());
}

}  // namespace
}  // namespace sv::test

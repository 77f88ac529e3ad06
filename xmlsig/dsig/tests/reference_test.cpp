// References, their list, and the routines around them.
#include "dsig_test_support.h"

#include "xmlsig/crypto/sha1.h"

namespace sv::test {
namespace {

Octets Sha1(std::string_view text) {
  // This is the reference SHA-1 the tests compare against, over the raw bytes of the text.
  const TSvSHA1Digest d = TSvSHA1::Digest(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return Octets(d.begin(), d.end());
}

TEST(DSigRoutines, ExtractLocalId) {
  struct Case {
    std::u16string_view uri;
    const char* id;  // nullptr: the error
  };
  // An empty URI and a bare "#" both give an empty Id. The quoted form gives the name inside the
  // quotes, and "a'b" in double quotes yields "ab". xpointer(/) is not an id form, so everything
  // after '#' is returned. A missing '#' or an empty id('') throws.
  const Case cases[] = {
      {u"", ""},
      {u"#abc", "abc"},
      {u"#", ""},
      {u"#xpointer(id('abc'))", "abc"},
      {u"#xpointer(id(\"a'b\"))", "ab"},
      {u"#xpointer(/)", "xpointer(/)"},
      {u"abc", nullptr},
      {u"#xpointer(id(''))", nullptr},
  };
  for (const Case& c : cases) {
    if (c.id != nullptr) {
      EXPECT_EQ(N(ExtractLocalId(c.uri)), c.id) << N(c.uri);
    } else {
      EXPECT_EQ(ErrorOf<ESvXMLError>([&] { ExtractLocalId(c.uri); }), "Failed to extract Id (bad local URI).")
          << N(c.uri);
    }
  }
}

TEST(DSigRoutines, FindElementById) {
  // The spellings Id, ID and id match but iD does not, so "x" finds c rather than a. The search
  // covers the start element and its descendants in document order. Element e is found for "z"
  // through ID, while "y" stops at d first.
  auto doc = Load("<r Id=\"root\"><a iD=\"x\"/><b><c ID=\"x\"/></b><d id=\"y\"/><e Id=\"y\" ID=\"z\"/></r>");
  TSvXMLDOMElement* r = doc->DocumentElement();
  EXPECT_EQ(FindElementById(r, u"root"), r);
  EXPECT_EQ(FindElementById(r, u"x"), FirstElement(*doc, u"c"));
  EXPECT_EQ(FindElementById(r, u"y"), FirstElement(*doc, u"d"));
  EXPECT_EQ(FindElementById(r, u"z"), FirstElement(*doc, u"e"));
  EXPECT_EQ(FindElementById(FirstElement(*doc, u"a"), u"x"), nullptr);
  EXPECT_EQ(FindElementById(FirstElement(*doc, u"b"), u"y"), nullptr);  // siblings are not searched
  EXPECT_EQ(FindElementById(r, u"none"), nullptr);
  EXPECT_EQ(FindElementById(nullptr, u"x"), nullptr);
}

TEST(DSigRoutines, FindDSigChild) {
  auto doc = Load(
      "<r xmlns:d=\"http://www.w3.org/2000/09/xmldsig#\"><x:signedinfo xmlns:x=\"urn:x\"/>"
      "<d:SIGNEDINFO/><d:KeyInfo/></r>");
  TSvXMLDOMElement* r = doc->DocumentElement();
  // Names match case-insensitively but only in the XML-DSig namespace, so x:signedinfo in urn:x is
  // skipped.
  EXPECT_EQ(FindDSigChild(r, u"SignedInfo"), FirstElement(*doc, u"d:SIGNEDINFO"));
  EXPECT_EQ(FindDSigChild(r, u"keyinfo"), FirstElement(*doc, u"d:KeyInfo"));
  EXPECT_EQ(FindDSigChild(r, u"Object"), nullptr);
  EXPECT_EQ(FindDSigChild(nullptr, u"Object"), nullptr);
  // The prefix ds counts when nobody declares it.
  auto loose = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = loose->CreateElement(u"r");
  loose->AppendChild(root);
  // An element made with no namespace and the prefix ds still counts as an XML-DSig child.
  TSvXMLDOMElement* child = loose->CreateElementNS(u"", u"ds:SignedInfo");
  root->AppendChild(child);
  EXPECT_EQ(FindDSigChild(root, u"signedinfo"), child);
}

TEST(DSigRoutines, SetTextContentMakesReferencesOfSpecialCharacters) {
  auto doc = Load("<a/>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // Length 7 keeps the embedded NUL. '&', '<' and NUL each become an entity-reference node between
  // text nodes, and NUL is saved as &#0;.
  SetTextContent(std::u16string(u"x&y<z\0w", 7), a);
  std::vector<std::string> kids;
  for (TSvXMLDOMNode* n = a->FirstChild(); n != nullptr; n = n->NextSibling())
    kids.push_back((n->NodeType() == TSvXMLNodeType::EntityReference ? "&" : "") + N(n->RawValue()));
  EXPECT_EQ(kids, (std::vector<std::string>{"x", "&amp", "y", "&lt", "z", "&0", "w"}));
  EXPECT_EQ(Save(*doc), "<a>x&amp;y&lt;z&#0;w</a>");
  // A null element throws rather than being ignored.
  EXPECT_EQ(ErrorOf<ESvXMLError>([] { SetTextContent(u"x", nullptr); }), "No XML element available.");
}

TEST(DSigRoutines, DigestsAndBase64) {
  const char* uris[] = {"http://www.w3.org/2001/04/xmldsig-more#md5", "http://www.w3.org/2000/09/xmldsig#sha1",
                        "http://www.w3.org/2001/04/xmldsig-more#sha224", "http://www.w3.org/2001/04/xmlenc#sha256",
                        "http://www.w3.org/2001/04/xmldsig-more#sha384", "http://www.w3.org/2001/04/xmlenc#sha512",
                        "http://www.w3.org/2001/04/xmlenc#ripemd160"};
  // Indices 0 to 6 map to these URIs in this order. Both 7 and -1 give an empty string.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(N(DigestMethodURI(i)), uris[i]);
  EXPECT_TRUE(DigestMethodURI(7).empty());
  EXPECT_TRUE(DigestMethodURI(-1).empty());

  EXPECT_EQ(HashOctets(Bytes("abc"), xdmSHA1), Sha1("abc"));
  // 0x81 masked to its low seven bits is 1, which is the sha1 entry in the URI table above.
  EXPECT_EQ(HashOctets(Bytes("abc"), 0x81), Sha1("abc"));  // only the low seven bits count
  EXPECT_EQ(HashOctets({}, xdmSHA1), Sha1(""));
  // Only SHA-1 is computed. Every other index throws, including those that DigestMethodURI names.
  for (int method : {0, 2, 3, 4, 5, 6, 7, 127})
    EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { HashOctets({}, method); }), "Hash algorithm not supported.") << method;

  EXPECT_EQ(EncodeBase64({}), u"");
  EXPECT_EQ(EncodeBase64(Bytes("any carnal pleasure.")), u"YW55IGNhcm5hbCBwbGVhc3VyZS4=");
  const Octets large(3000, 0xFB);
  // 3000 octets encode to 4000 characters on one line, with no line breaks.
  EXPECT_EQ(EncodeBase64(large).find(u'\n'), std::u16string::npos);
}

TEST(References, DefaultsAndClear) {
  TSvXMLReference reference;
  // The URI counts as present only after SetURI, even for an empty string. An empty URI and no URI
  // therefore write different elements.
  EXPECT_EQ(reference.DigestMethod, xdmSHA1);
  EXPECT_FALSE(reference.URIPresent());
  reference.SetURI(u"");
  EXPECT_TRUE(reference.URIPresent());
  reference.SetData(Bytes("x"));
  reference.Id = u"r1";
  reference.Type = u"t";
  reference.DigestMethod = 3;
  reference.DigestValue = Bytes("d");
  reference.TransformChain().Add(std::make_unique<TSvXMLNullTransform>());
  // Clear empties the data, fields and transform chain, and sets DigestMethod back to SHA-1.
  reference.Clear();
  EXPECT_EQ(reference.DigestMethod, xdmSHA1);
  EXPECT_FALSE(reference.URIPresent());
  EXPECT_FALSE(reference.DataPresent());
  EXPECT_TRUE(reference.Data().empty() && reference.DigestValue.empty() && reference.Id.empty() && reference.Type.empty());
  EXPECT_EQ(reference.TransformChain().Count(), 0);
}

TEST(References, ElementWritten) {
  auto doc = TSvXMLDOMDocument::Create();
  // The version is emptied before saving; the expected text below carries no XML declaration.
  doc->SetVersion(u"");
  TSvXMLReference reference;
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { reference.SaveToXML(nullptr); }), "No XML document available.");
  TSvXMLDOMElement* bare = reference.SaveToXML(doc.get());
  doc->AppendChild(bare);
  // With no URI, no URI attribute is written, and an empty transform chain writes no Transforms
  // element. DigestValue is written as an empty element.
  EXPECT_EQ(Save(*doc),
            "<Reference xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
            "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference>");
  doc->RemoveChild(bare);

  reference.SetURI(u"");
  reference.Id = u"ref";
  reference.Type = u"http://www.w3.org/2000/09/xmldsig#Object";
  reference.TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
  reference.DigestValue = Sha1("abc");
  doc->AppendChild(reference.SaveToXML(doc.get()));
  // Attributes come out as Id, Type, URI, then the namespace declaration. The digest is the base64
  // of SHA-1("abc").
  EXPECT_EQ(Save(*doc),
            "<Reference Id=\"ref\" Type=\"http://www.w3.org/2000/09/xmldsig#Object\" URI=\"\" "
            "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
            "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
            "<DigestValue>qZk+NkcGgWq6PiVxeFDCbJzQ2J0=</DigestValue></Reference>");
  // SaveToXML records the element it created in BoundElement.
  EXPECT_EQ(reference.BoundElement, doc->DocumentElement());
}

TEST(References, DigestOfEachKindOfData) {
  TSvXMLReference reference;
  // With no data, stream or node set, the digest cannot be computed and the call throws.
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { reference.UpdateDigestValue(); }), "Reference require context.");
  reference.SetData({});
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1(""));
  reference.SetData(Bytes("abc"));
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1("abc"));
  reference.TransformChain().Add(std::make_unique<TSvXMLBase64Transform>());
  // The Base64 transform decodes YWJj before hashing, so the digest equals SHA-1 of "abc".
  reference.SetData(Bytes("YWJj"));
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1("abc"));

  TSvXMLReference streamed;
  TSvMemoryStream stream(std::string_view("--abcdef"));
  streamed.Stream = &stream;
  // StreamPosition 2 skips the two dashes. With StreamCount unset the rest is read, "abcdef"; a
  // StreamCount of 3 reads only "abc".
  streamed.StreamPosition = 2;
  EXPECT_EQ(streamed.UpdateDigestValue(), Sha1("abcdef"));
  streamed.StreamCount = 3;
  EXPECT_EQ(streamed.UpdateDigestValue(), Sha1("abc"));
  streamed.TransformChain().Add(std::make_unique<TSvXMLNullTransform>());
  EXPECT_EQ(streamed.UpdateDigestValue(), Sha1("abc"));
  // SHA-256 is rejected by the hashing step even for streamed data.
  streamed.DigestMethod = xdmSHA256;
  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([&] { streamed.UpdateDigestValue(); }), "Hash algorithm not supported.");
}

TEST(References, DigestOfAnElementIsItsCanonicalFormWithItsContext) {
  auto doc = Load("<MDFe xmlns=\"urn:m\"><infMDFe Id=\"k\"><a>x</a></infMDFe></MDFe>");
  TSvXMLReference reference;
  reference.URINode = FirstElement(*doc, u"infMDFe");
  reference.SetURI(u"#k");
  reference.TransformChain().Add(std::make_unique<TSvXMLEnvelopedSignatureTransform>());
  reference.TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
  // The canonical form carries the default namespace declaration inherited from MDFe, so the
  // element is digested together with its context.
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1("<infMDFe xmlns=\"urn:m\" Id=\"k\"><a>x</a></infMDFe>"));
}

// An earlier signature inside the signed element is part of the signed data
// (verifiers leave out only the signature that holds the reference). The
// transform's other mode leaves every signature out.
TEST(References, EarlierSignatureInsideTheElement) {
  const std::string plain = "<MDFe xmlns=\"urn:m\"><infMDFe Id=\"k\"><a>x</a></infMDFe></MDFe>";
  const std::string withSignature =
      "<MDFe xmlns=\"urn:m\"><infMDFe Id=\"k\"><a>x</a><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
      "<SignedInfo/></Signature></infMDFe></MDFe>";
  auto digest = [](const std::string& xml, bool ownSignature) {
    auto doc = Load(xml);
    TSvXMLReference reference;
    reference.URINode = FirstElement(*doc, u"infMDFe");
    auto enveloped = std::make_unique<TSvXMLEnvelopedSignatureTransform>();
    enveloped->OwnSignature = ownSignature;
    reference.TransformChain().Add(std::move(enveloped));
    reference.TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
    return reference.UpdateDigestValue();
  };
  // With OwnSignature true, the earlier Signature stays in the data, so the two digests differ.
  // With false, every Signature is dropped, so the digests match.
  EXPECT_NE(digest(plain, true), digest(withSignature, true));
  EXPECT_EQ(digest(plain, false), digest(withSignature, false));
}

TEST(References, EmptyURIWithProcessingInstructionsTakesTheWholeDocument) {
  auto doc = Load("<?a x?><r Id=\"k\"/><?b?>");
  TSvXMLReference reference;
  reference.URINode = doc->DocumentElement();
  reference.SetURI(u"");
  // An empty URI takes the whole document. The processing instructions outside the root are joined
  // to it by newlines. "#k" takes only the element.
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1("<?a x?>\n<r Id=\"k\"></r>\n<?b?>"));
  reference.SetURI(u"#k");
  EXPECT_EQ(reference.UpdateDigestValue(), Sha1("<r Id=\"k\"></r>"));
}

TEST(ReferenceLists, OwnTheirReferences) {
  TSvXMLReferenceList list;
  // Add(nullptr) returns -1. Delete shifts later items down: removing index 1 of a, b, c leaves a,
  // c. A negative index throws too.
  EXPECT_EQ(list.Add(nullptr), -1);
  for (const char16_t* id : {u"a", u"b", u"c"}) {
    auto r = std::make_unique<TSvXMLReference>();
    r->Id = id;
    list.Add(std::move(r));
  }
  EXPECT_EQ(list.Count(), 3);
  list.Delete(1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).Id, u"a");
  EXPECT_EQ(list.Items(1).Id, u"c");
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { list.Items(2); }), "Index out of bounds (2).");
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { list.Delete(-1); }), "Index out of bounds (-1).");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace sv::test

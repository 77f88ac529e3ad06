// Canonical XML of element subtrees and documents: namespaces, attribute
// order, escaping, references, document type defaults, comments.
#include "test_util.h"

namespace sv::test {
namespace {

// One table row; each table below runs as its own instantiation of CanonicalForm, named after the
// row.
struct Case {
  const char* name;
  const char* xml;
  // The element is found by FirstElement on its qualified name, so a row can only pick the first
  // element with that name.
  const char16_t* element;  // qualified name of the element to canonicalize; nullptr: the document
  TSvXMLCanonicalizationMethod method;
  const char* expected;
  // The inclusive prefix list passed on to CanonicalText; the exclusive rows show that
  // blank-separated tokens, repeats and "#default" are accepted.
  const char16_t* prefixes = u"";
};

std::string Canonical(const Case& c) {
  auto doc = Load(c.xml);
  XmlNodeData data;
  // The cast gives both branches one pointer type, so either the document itself or an element can
  // be canonicalized.
  data.Node = c.element == nullptr ? static_cast<TSvXMLDOMNode*>(doc.get()) : FirstElement(*doc, c.element);
  // A misspelled element name yields a text that no expected value matches, so the row fails
  // instead of dereferencing null.
  if (data.Node == nullptr) return "<no such element>";
  return N(CanonicalText(data, c.method, c.prefixes));
}

// gtest prints a failing parameter through PrintTo, so a failure shows the row's name instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// gtest accepts only letters, digits and underscores in parameter names, which is why every row
// name is written in camel case.
std::string CaseName(const ::testing::TestParamInfo<Case>& c) { return c.param.name; }

class CanonicalForm : public ::testing::TestWithParam<Case> {};

TEST_P(CanonicalForm, MatchesTheRecommendation) { EXPECT_EQ(Canonical(GetParam()), GetParam().expected); }

const Case kNamespaceCases[] = {
    {"DefaultNamespaceComesFromTheContext", "<a xmlns=\"u\"><b/></a>", u"b", xcmCanon, "<b xmlns=\"u\"></b>"},
    {"DeclarationsOfEveryAncestorAreInScope",
     "<r xmlns:x=\"urn:x\" xmlns=\"urn:d\"><m xmlns:y=\"urn:y\"><e/></m></r>", u"e", xcmCanon,
     "<e xmlns=\"urn:d\" xmlns:x=\"urn:x\" xmlns:y=\"urn:y\"></e>"},
    {"NearestDeclarationWins", "<r xmlns:p=\"urn:1\"><m xmlns:p=\"urn:2\"><e/></m></r>", u"e", xcmCanon,
     "<e xmlns:p=\"urn:2\"></e>"},
    {"OwnDeclarationIsNotReplaced", "<r xmlns=\"urn:1\"><e xmlns=\"urn:2\"/></r>", u"e", xcmCanon,
     "<e xmlns=\"urn:2\"></e>"},
    {"RepeatedDefaultDeclarationIsOmitted", "<a xmlns=\"u\"><b xmlns=\"u\"/><c xmlns=\"v\"/></a>", nullptr, xcmCanon,
     "<a xmlns=\"u\"><b></b><c xmlns=\"v\"></c></a>"},
    {"RepeatedPrefixDeclarationIsOmitted", "<a xmlns:p=\"urn:p\"><b xmlns:p=\"urn:p\"><p:c/></b></a>", nullptr,
     xcmCanon, "<a xmlns:p=\"urn:p\"><b><p:c></p:c></b></a>"},
    {"UndeclaredDefaultIsWrittenBelowADefault", "<a xmlns=\"u\"><b xmlns=\"\"><c/></b></a>", nullptr, xcmCanon,
     "<a xmlns=\"u\"><b xmlns=\"\"><c></c></b></a>"},
    {"UndeclaredDefaultAtTheTopIsOmitted", "<a xmlns=\"u\"><b xmlns=\"\"/></a>", u"b", xcmCanon, "<b></b>"},
    {"EmptyDefaultWithoutDefaultAboveIsOmitted", "<a><b xmlns=\"\"/></a>", nullptr, xcmCanon, "<a><b></b></a>"},
    {"TheXmlPrefixIsNeverDeclared",
     "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"><b xml:lang=\"en\"/></a>", nullptr, xcmCanon,
     "<a><b xml:lang=\"en\"></b></a>"},
    {"UnusedDeclarationsStayInclusive", "<a xmlns:u=\"urn:unused\"><b/></a>", u"b", xcmCanon,
     "<b xmlns:u=\"urn:unused\"></b>"},
};
// The namespace rows cover inclusive canonicalization: declarations of every ancestor come down to
// a subtree's top element, the nearest declaration wins, a redundant repeat is dropped, xmlns=""
// is written only below a non-empty default, and the xml prefix is never declared.
INSTANTIATE_TEST_SUITE_P(Namespaces, CanonicalForm, ::testing::ValuesIn(kNamespaceCases),
                         CaseName);

const Case kAttributeCases[] = {
    {"DeclarationsThenPlainThenNamespaced", "<e z=\"1\" a=\"2\" xmlns:p=\"urn:p\" p:c=\"3\" xmlns=\"urn:d\"/>",
     nullptr, xcmCanon, "<e xmlns=\"urn:d\" xmlns:p=\"urn:p\" a=\"2\" z=\"1\" p:c=\"3\"></e>"},
    {"NamespacedAttributesByURIThenLocalName",
     "<e xmlns:b=\"urn:a\" xmlns:a=\"urn:b\" a:x=\"1\" b:y=\"2\" b:a=\"3\" y=\"0\"/>", nullptr, xcmCanon,
     "<e xmlns:a=\"urn:b\" xmlns:b=\"urn:a\" y=\"0\" b:a=\"3\" b:y=\"2\" a:x=\"1\"></e>"},
    // U+FF21 comes before U+10000 by code point, although its UTF-16 unit is larger.
    {"URIsCompareByCodePoint",
     "<e xmlns:a=\"urn:\xF0\x90\x80\x80\" xmlns:b=\"urn:\xEF\xBC\xA1\" a:x=\"1\" b:x=\"2\"/>", nullptr, xcmCanon,
     "<e xmlns:a=\"urn:\xF0\x90\x80\x80\" xmlns:b=\"urn:\xEF\xBC\xA1\" b:x=\"2\" a:x=\"1\"></e>"},
    {"ValueEscapes", "<e a=\"&lt;&amp;&gt;&quot;'\" b='\"'/>", nullptr, xcmCanon,
     "<e a=\"&lt;&amp;>&quot;'\" b=\"&quot;\"></e>"},
    {"WhiteSpaceReferencesAreEscaped", "<e a=\"x&#9;y&#10;z&#13;\"/>", nullptr, xcmCanon,
     "<e a=\"x&#x9;y&#xA;z&#xD;\"></e>"},
    {"LiteralWhiteSpaceIsNormalizedToBlanks", "<e a=\"x\ty\nz\r\nw\"/>", nullptr, xcmCanon, "<e a=\"x y z w\"></e>"},
    {"CharacterReferenceToAnAmpersand", "<e a=\"&#38;\">&#38;</e>", nullptr, xcmCanon, "<e a=\"&amp;\">&amp;</e>"},
    {"XmlAttributesAreInherited", "<a xml:lang=\"pt\" xml:space=\"preserve\" other=\"1\"><b/></a>", u"b", xcmCanon,
     "<b xml:lang=\"pt\" xml:space=\"preserve\"></b>"},
    {"NearestXmlAttributeWinsAndOwnStays",
     "<a xml:lang=\"pt\" xml:space=\"preserve\"><m xml:lang=\"en\"><b xml:space=\"default\"/></m></a>", u"b",
     xcmCanon, "<b xml:lang=\"en\" xml:space=\"default\"></b>"},
    {"XmlAttributesAreNotInheritedExclusively", "<a xml:lang=\"pt\"><b/></a>", u"b", xcmExclCanon, "<b></b>"},
};
// Attribute rows: declarations come first, then plain attributes, then namespaced ones by
// namespace URI and local name. Values are escaped and literal white space becomes blanks, and
// inclusive mode brings down xml: attributes of ancestors.
INSTANTIATE_TEST_SUITE_P(Attributes, CanonicalForm, ::testing::ValuesIn(kAttributeCases),
                         CaseName);

const Case kContentCases[] = {
    {"TextEscapes", "<a>x &gt; y &amp; z &lt; \"q\" 'a'</a>", nullptr, xcmCanon,
     "<a>x &gt; y &amp; z &lt; \"q\" 'a'</a>"},
    {"CarriageReturnReference", "<a>x&#13;y&#xD;</a>", nullptr, xcmCanon, "<a>x&#xD;y&#xD;</a>"},
    {"LineEndsOfTheSourceAreLineFeeds", "<a>x\r\ny\rz\n</a>", nullptr, xcmCanon, "<a>x\ny\nz\n</a>"},
    {"CharacterReferencesBecomeCharacters", "<a>&#233;&#xE9;&#x1F600;</a>", nullptr, xcmCanon,
     "<a>éé😀</a>"},
    {"CDATABecomesText", "<a><![CDATA[<x> & ]]]]></a>", nullptr, xcmCanon, "<a>&lt;x&gt; &amp; ]]</a>"},
    {"EmptyElementGetsAnEndTag", "<a><b/><c></c></a>", nullptr, xcmCanon, "<a><b></b><c></c></a>"},
    {"CommentsAreLeftOut", "<a><!-- c -->x<!--d--></a>", nullptr, xcmCanon, "<a>x</a>"},
    {"CommentsAreKept", "<a><!-- c -->x</a>", nullptr, xcmCanonComment, "<a><!-- c -->x</a>"},
    {"ProcessingInstructionData", "<a><?pi   data  ?><?empty?></a>", nullptr, xcmCanon,
     "<a><?pi data  ?><?empty?></a>"},
    {"WhiteSpaceOutsideTheRoot", "<?xml version=\"1.0\"?>\n\n<?pi x?>\n<!--c-->\n<a> </a>\n<!--d-->\n<?q?>\n",
     nullptr, xcmCanonComment, "<?pi x?>\n<!--c-->\n<a> </a>\n<!--d-->\n<?q?>"},
    {"CommentsOutsideTheRootAreLeftOut", "<!--c--><a/><!--d-->", nullptr, xcmCanon, "<a></a>"},
};
// Content rows: line ends become line feeds, references and CDATA become escaped text, empty
// elements get end tags, and comments are kept only by xcmCanonComment. Outside the root only line
// feeds separate the remaining nodes.
INSTANTIATE_TEST_SUITE_P(Content, CanonicalForm, ::testing::ValuesIn(kContentCases),
                         CaseName);

const Case kDocumentTypeCases[] = {
    {"DeclaredEntityText", "<!DOCTYPE a [<!ENTITY e \"val 1\">]><a>&e;-&amp;</a>", nullptr, xcmCanon,
     "<a>val 1-&amp;</a>"},
    {"DeclaredEntityInAnAttribute", "<!DOCTYPE a [<!ENTITY e \"v w\">]><a x=\"[&e;]\"/>", nullptr, xcmCanon,
     "<a x=\"[v w]\"></a>"},
    {"DefaultAttributeIsAdded", "<!DOCTYPE a [<!ATTLIST b d CDATA \"def\" e CDATA #IMPLIED>]><a><b/><b d=\"own\"/></a>",
     nullptr, xcmCanon, "<a><b d=\"def\"></b><b d=\"own\"></b></a>"},
    {"DefaultAttributeOnTheSubtreeRoot", "<!DOCTYPE a [<!ATTLIST b d CDATA \"def\">]><a><b/></a>", u"b", xcmCanon,
     "<b d=\"def\"></b>"},
    {"TokenizedAttributeIsCollapsed", "<!DOCTYPE a [<!ATTLIST a t NMTOKENS #IMPLIED>]><a t=\"  x   y \"/>", nullptr,
     xcmCanon, "<a t=\"x y\"></a>"},
};
// Document type rows: declared entities are expanded, ATTLIST defaults are added even to the
// subtree's own top element, and a tokenized value such as NMTOKENS has its blanks collapsed ("  x
// y " gives "x y").
INSTANTIATE_TEST_SUITE_P(DocumentType, CanonicalForm, ::testing::ValuesIn(kDocumentTypeCases),
                         CaseName);

const Case kExclusiveCases[] = {
    {"OnlyVisiblyUsedNamespaces", "<r xmlns:x=\"urn:x\" xmlns=\"urn:d\"><e/></r>", u"e", xcmExclCanon,
     "<e xmlns=\"urn:d\"></e>"},
    {"InclusivePrefixesComeFromAncestors", "<r xmlns:x=\"urn:x\" xmlns=\"urn:d\"><e/></r>", u"e", xcmExclCanon,
     "<e xmlns=\"urn:d\" xmlns:x=\"urn:x\"></e>", u" x  x "},
    {"DeclarationsMoveToWhereTheyAreUsed", "<r xmlns:p=\"urn:p\"><e><p:f p:a=\"1\"/><p:g/></e></r>", u"e",
     xcmExclCanon, "<e><p:f xmlns:p=\"urn:p\" p:a=\"1\"></p:f><p:g xmlns:p=\"urn:p\"></p:g></e>"},
    {"DefaultTokenInThePrefixList", "<r xmlns=\"urn:d\"><p:e xmlns:p=\"urn:p\"/></r>", u"p:e", xcmExclCanon,
     "<p:e xmlns=\"urn:d\" xmlns:p=\"urn:p\"></p:e>", u"#default"},
    {"UndeclaredDefaultOnlyWhenTheOutputHasOne", "<r xmlns=\"urn:d\"><e><f xmlns=\"\"/></e></r>", u"e",
     xcmExclCanon, "<e xmlns=\"urn:d\"><f xmlns=\"\"></f></e>"},
    {"CommentsWithTheCommentsMethod", "<r><e><!--c--></e></r>", u"e", xcmExclCanonComment, "<e><!--c--></e>"},
};
// Exclusive rows: only namespaces visibly used by the output are declared, unless the prefix list
// names them, and a declaration is repeated on each element that uses it.
INSTANTIATE_TEST_SUITE_P(Exclusive, CanonicalForm, ::testing::ValuesIn(kExclusiveCases),
                         CaseName);

TEST(CanonicalXml, OutputIsUtf8OfTheText) {
  auto doc = Load("<a b=\"ç\">São 😀 &amp;</a>");
  XmlNodeData data;
  data.Node = doc->DocumentElement();
  Octets octets;
  // The octet form is the UTF-8 of the text form, so both calls must give the same bytes for
  // non-ASCII input.
  AppendCanonicalOctets(data, xcmCanon, {}, octets);
  EXPECT_EQ(N(octets), "<a b=\"ç\">São 😀 &amp;</a>");
  EXPECT_EQ(N(octets), N(CanonicalText(data, xcmCanon)));
}

TEST(CanonicalXml, LongTextCrossesTheOutputBuffer) {
  std::string text;
  // Each repetition is 8 octets in UTF-8 (1 for x, 2 for é, 4 for the emoji, 1 for <), so the
  // CDATA text is 24000 octets and its "<" turns into "&lt;" in the output.
  for (int i = 0; i < 3000; ++i) text += "xé😀<";
  std::string escaped;
  for (int i = 0; i < 3000; ++i) escaped += "xé😀&lt;";
  auto doc = Load("<a><![CDATA[" + text + "]]></a>");
  EXPECT_EQ(CanonicalOctets(doc->DocumentElement(), xcmCanon), "<a>" + escaped + "</a>");
}

TEST(CanonicalXml, OmittedSignaturesAreSkippedWithTheirSubtrees) {
  auto doc = Load(
      "<a xmlns=\"u\"><b/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><x/></Signature>"
      "<c><Signature xmlns=\"urn:other\"/><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"/></c></a>");
  XmlNodeData data;
  data.Node = doc->DocumentElement();
  // WithoutSignatures drops every Signature element in the xmldsig namespace, whatever its prefix,
  // with its subtree; the one in urn:other is kept.
  data.WithoutSignatures = true;
  EXPECT_EQ(N(CanonicalText(data, xcmCanon)), "<a xmlns=\"u\"><b></b><c><Signature xmlns=\"urn:other\"></Signature></c></a>");
  data.WithoutSignatures = false;
  // With a single OmittedSignature, only that node is dropped, and the other xmldsig Signature is
  // written.
  data.OmittedSignature = FirstElement(*doc, u"ds:Signature");
  EXPECT_EQ(N(CanonicalText(data, xcmCanon)),
            "<a xmlns=\"u\"><b></b><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><x></x></Signature>"
            "<c><Signature xmlns=\"urn:other\"></Signature></c></a>");
}

TEST(CanonicalXml, ContextOtherThanTheParent) {
  auto doc = Load("<r><a xmlns:p=\"urn:a\" xml:lang=\"pt\"/><b xmlns=\"urn:b\"><e/></b></r>");
  XmlNodeData data;
  data.Node = FirstElement(*doc, u"e");
  // The namespaces and xml: attributes in scope come from Context instead of e's real parent, so
  // b's default namespace is absent and a's declaration and xml:lang appear.
  data.Context = FirstElement(*doc, u"a");
  EXPECT_EQ(N(CanonicalText(data, xcmCanon)), "<e xmlns:p=\"urn:a\" xml:lang=\"pt\"></e>");
}

TEST(CanonicalXml, NodesOtherThanElements) {
  auto doc = Load("<a x=\"1&#10;\">t&gt;<!--c--><?p  d?></a>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  auto text = [](TSvXMLDOMNode* node, TSvXMLCanonicalizationMethod m) {
    XmlNodeData data;
    data.Node = node;
    return N(CanonicalText(data, m));
  };
  TSvXMLDOMNode* t = a->FirstChild();
  EXPECT_EQ(text(t, xcmCanon), "t");
  // The expected values show the parser keeps the reference as its own text node after "t", and
  // the node's own canonical form escapes it again.
  EXPECT_EQ(text(t->NextSibling(), xcmCanon), "&gt;");
  // A comment node alone gives empty text unless the method keeps comments.
  EXPECT_EQ(text(t->NextSibling()->NextSibling(), xcmCanon), "");
  EXPECT_EQ(text(t->NextSibling()->NextSibling(), xcmCanonComment), "<!--c-->");
  EXPECT_EQ(text(a->LastChild(), xcmCanon), "<?p d?>");
  // An attribute node on its own is written as name="value", with the line feed escaped as in an
  // element.
  EXPECT_EQ(text(a->AttributeMap().Item(0), xcmCanon), "x=\"1&#xA;\"");
}

TEST(CanonicalXml, MethodsWithoutACanonicalFormAreRefused) {
  auto doc = Load("<a/>");
  XmlNodeData data;
  data.Node = doc.get();
  for (TSvXMLCanonicalizationMethod m : {xcmNone, xcmMinCanon}) {
    try {
      CanonicalText(data, m);
      // Reached only when no exception is thrown; the method is streamed so the failure names it.
      ADD_FAILURE() << m;
    } catch (const ESvXMLSecurityError& e) {
      EXPECT_STREQ(e.what(), "Bad canonicalization method.");
    }
  }
}

// Elements built through the tree without declarations: the canonical form
// is the one of the saved bytes, and canonicalizing does not change what a
// save writes.
TEST(CanonicalXml, BuiltTreesCanonicalizeAsTheirSavedForm) {
  auto doc = TSvXMLDOMDocument::Create();
  // The expected output has no XML declaration, and the version is set to empty before saving.
  doc->SetVersion(u"");
  TSvXMLDOMElement* root = doc->CreateElementNS(u"urn:root", u"r:root");
  doc->AppendChild(root);
  TSvXMLDOMElement* child = doc->CreateElementNS(u"urn:child", u"c:child");
  root->AppendChild(child);
  TSvXMLDOMElement* leaf = doc->CreateElementNS(u"urn:child", u"c:leaf");
  leaf->SetAttributeNS(u"urn:attr", u"a:x", u"1");
  child->AppendChild(leaf);

  XmlNodeData data;
  data.Node = child;
  // The canonical text is taken before saving, so the later comparison shows that canonicalizing
  // leaves nothing that changes the saved bytes.
  const std::string canonical = N(CanonicalText(data, xcmCanon));
  const std::string saved = Save(*doc);
  EXPECT_EQ(saved,
            "<r:root xmlns:r=\"urn:root\"><c:child xmlns:c=\"urn:child\"><c:leaf a:x=\"1\" xmlns:a=\"urn:attr\"/>"
            "</c:child></r:root>");
  auto reloaded = Load(saved);
  data.Node = FirstElement(*reloaded, u"c:child");
  EXPECT_EQ(canonical, N(CanonicalText(data, xcmCanon)));
  // Inclusive mode brings root's urn:root declaration down onto c:child, while the saved form
  // declares it only on the root.
  EXPECT_EQ(canonical,
            "<c:child xmlns:c=\"urn:child\" xmlns:r=\"urn:root\"><c:leaf xmlns:a=\"urn:attr\" a:x=\"1\"></c:leaf>"
            "</c:child>");
}

// The plain writer's rule holds for the canonical forms too: a value set
// through the tree with a character XML cannot carry is not canonicalized
// (nor digested), while text read from a document is taken as read.
TEST(CanonicalXml, SetValuesXMLCannotCarryAreRefused) {
  struct Case {
    const char* name;
    void (*set)(TSvXMLDOMDocument& doc, TSvXMLDOMElement& a);
    // One expected string covers both outcomes, because the loop stores either the thrown message
    // or the canonical text and compares that.
    const char* expected;  // the error, or the canonical form
  };
  const Case cases[] = {
      {"text", [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a) { a.AppendChild(d.CreateTextNode(u"x\u0001")); },
       "TSvXMLDOMText: character U+0001 cannot be written in XML"},
      {"attribute", [](TSvXMLDOMDocument&, TSvXMLDOMElement& a) { a.SetAttribute(u"y", u"\uFFFF"); },
       "TSvXMLDOMText: character U+FFFF cannot be written in XML"},
      {"namespace declaration",
       [](TSvXMLDOMDocument&, TSvXMLDOMElement& a) { a.SetAttributeNS(u"", u"xmlns:p", u"urn:\xD800"); },
       "TSvXMLDOMText: character U+D800 cannot be written in XML"},
      {"comment", [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a) { a.AppendChild(d.CreateComment(u"\u0008")); },
       "TSvXMLDOMComment: character U+0008 cannot be written in XML"},
      {"processing instruction",
       [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a) { a.AppendChild(d.CreateProcessingInstruction(u"t", u"\u001B")); },
       "TSvXMLDOMProcessingInstruction: character U+001B cannot be written in XML"},
      {"read text with raw controls", [](TSvXMLDOMDocument&, TSvXMLDOMElement&) {},
       "<a x=\"&#x2;\">&#x1;<!--\x03--></a>"},
      {"a set value XML carries", [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a) { a.AppendChild(d.CreateTextNode(u"\t\u0085")); },
       "<a x=\"&#x2;\">&#x1;<!--\x03-->\t\xC2\x85</a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reloads the document, so a value set by one case never reaches the next.
    auto doc = Load("<a x=\"\x02\">\x01<!--\x03--></a>");
    c.set(*doc, *doc->DocumentElement());
    XmlNodeData data;
    data.Node = doc->DocumentElement();
    std::string result;
    try {
      Octets octets;
      AppendCanonicalOctets(data, xcmCanonComment, {}, octets);
      result = N(octets);
    } catch (const EXMLDOMSyntax& e) {
      result = e.what();
    }
    EXPECT_EQ(result, c.expected);
  }
}

TEST(CanonicalXml, LoadedDocumentsAreNotChanged) {
  const std::string source =
      "<r xmlns=\"urn:r\" xmlns:p=\"urn:p\"><p:a xml:lang=\"pt\"><b p:x=\"1\">t</b></p:a><!--c--></r>";
  auto doc = Load(source);
  for (TSvXMLCanonicalizationMethod m : {xcmCanon, xcmCanonComment, xcmExclCanon, xcmExclCanonComment}) {
    XmlNodeData data;
    data.Node = FirstElement(*doc, u"b");
    // Every method is run on a subtree with a "#default" prefix list and on the whole document
    // before the save, so any change left in the tree would show in the saved text.
    CanonicalText(data, m, u"#default");
    data.Node = doc.get();
    CanonicalText(data, m);
  }
  EXPECT_EQ(Save(*doc), source);
}

TEST(CanonicalXml, DeepDocumentsNeedNoRecursion) {
  // Built from the leaf up, so that building stays linear.
  auto doc = TSvXMLDOMDocument::Create();
  const int depth = 100000;
  TSvXMLDOMElement* top = doc->CreateElement(u"e");
  for (int i = 1; i < depth; ++i) {
    TSvXMLDOMElement* parent = doc->CreateElement(u"e");
    // Each new element gets the previous top as its child, so no step needs to walk down the
    // growing chain.
    top->SetSuppressFixing(true);
    parent->AppendChild(top);
    top = parent;
  }
  doc->AppendChild(top);
  // Each of the 100000 elements adds exactly "<e></e>", 7 octets, so the output is 700000 octets
  // long.
  EXPECT_EQ(CanonicalOctets(doc->DocumentElement(), xcmCanon).size(), static_cast<std::size_t>(depth) * 7);
}

}  // namespace
}  // namespace sv::test

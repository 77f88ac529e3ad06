// The differential corpus: well-formed documents, each in every encoding the
// engine reads (UTF-8 with and without mark and declaration, UTF-16 in both
// byte orders with and without mark, windows-1252 and ISO-8859-1 where the
// text fits), checked against libxml2:
//   - xmllint accepts the input, and its canonical form is the same in every encoding;
//   - our tree lists the same infoset as libxml2's (names, namespaces,
//     resolved values, text, comments, processing instructions);
//   - what our writer writes, in UTF-8 and in the source's own encoding, is
//     the same document by xmllint --c14n, and reloads to the same infoset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "xmlsig/xml/tests/infoset_dump.h"
#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/tests/transcode.h"
#include "xmlsig/xml/tests/xmllint_peer.h"

namespace sv {
namespace {

using test::Repeat;

// One corpus fixture. The name is the gtest parameter name and the printed value, and the body is
// wrapped and transcoded by Variants into every encoded form.
struct CorpusDocument {
  const char* name;
  std::string body;  // UTF-8, without XML declaration
};

// gtest finds this through argument-dependent lookup and prints only the name, so failure output
// never dumps a body; the large fixtures run to hundreds of kilobytes.
void PrintTo(const CorpusDocument& d, std::ostream* os) { *os << d.name; }

// Element names cycle through n0 to n6 by i % 7. Every 50th level declares a fresh default
// namespace, so depth 200 switches at levels 0, 50, 100 and 150. Closing tags are prepended so
// they come out in reverse. For example, depth 2 gives "<n0
// xmlns='urn:level0'><n1>deep</n1></n0>".
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<n" + std::to_string(i % 7) + (i % 50 == 0 ? " xmlns='urn:level" + std::to_string(i) + "'>" : ">");
    close = "</n" + std::to_string(i % 7) + ">" + close;
  }
  return open + "deep" + close;
}

// The function-local static is built once, on the first call from INSTANTIATE_TEST_SUITE_P. Names
// must be unique and use only letters, digits and underscores, because they become test names.
const std::vector<CorpusDocument>& Corpus() {
  static const std::vector<CorpusDocument> corpus = {
      {"mdfe_signed",
       "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe3524031234567800019558001000000123100000123\">"
       "<ide><cUF>35</cUF><dhEmi>2024-03-18T09:41:07-03:00</dhEmi><infMunCarrega><xMunCarrega>São Paulo</xMunCarrega>"
       "</infMunCarrega></ide><emit><xNome>Transportes Irmãos Araújo &amp; Cia</xNome></emit>"
       "<infModal versaoModal=\"3.00\"><rodo><veicTracao><placa>ABC1D23</placa></veicTracao></rodo></infModal></infMDFe>"
       "<infMDFeSupl><qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2]]></qrCodMDFe>"
       "</infMDFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
       "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><Reference URI=\"#MDFe1\"><DigestValue>"
       "q83vEjRWeJCrze8SNFZ4kKvN7xI=</DigestValue></Reference></SignedInfo><SignatureValue>AbCd\n+/==</SignatureValue>"
       "</Signature></MDFe>"},
      {"default_namespaces_nested_and_undeclared",
       "<r xmlns=\"urn:a\"><b xmlns=\"urn:b\"><c/></b><d xmlns=\"\"><e/><f xmlns=\"urn:a\"/></d><g/></r>"},
      {"prefixed_namespaces_and_attributes",
       "<p:r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><q:a p:x=\"1\" q:x=\"2\" x=\"3\"/><p:b xmlns:p=\"urn:p2\"><p:c p:y=\"4\"/>"
       "</p:b><p:d/></p:r>"},
      {"one_prefix_bound_differently_in_siblings",
       "<r><a:x xmlns:a=\"urn:one\"><a:y/></a:x><a:x xmlns:a=\"urn:two\"/><x xmlns=\"urn:one\" xmlns:a=\"urn:one\"><a:y/></x></r>"},
      {"default_and_prefixed_for_one_uri",
       "<r xmlns=\"urn:s\" xmlns:s=\"urn:s\"><s:a/><a/><b xmlns:t=\"urn:s\"><t:c s:k=\"v\"/></b></r>"},
      {"xml_namespace_attributes",
       "<r xml:lang=\"pt-BR\" xml:space=\"preserve\"><a xml:lang=\"en\"> x </a><xml:b/></r>"},
      {"predefined_and_character_references",
       "<r a=\"&lt;&gt;&amp;&apos;&quot;\" b='&#65;&#x42;&#x1F600;&#xe9;'>&lt;tag&gt; &amp; &#169; &#xE9; &#233; "
       "&#x10FFFF; &#x9;&#xA;&#xD;|</r>"},
      {"internal_entities",
       "<!DOCTYPE r [<!ENTITY company \"Transportes Araújo Ltda\"><!ENTITY short 'x'>]>"
       "<r a=\"&company;-&short;\">&company; and &short;&short;</r>"},
      {"attribute_defaults_and_tokenized_types",
       "<!DOCTYPE r [<!ATTLIST r d CDATA \"default value\" t NMTOKENS #IMPLIED id ID #IMPLIED>"
       "<!ATTLIST e f (a|b) \"a\" g CDATA #FIXED \"fixed\">]><r t=\"  x   y  \" id=\" i1 \"><e/><e f=\"b\"/></r>"},
      {"element_and_notation_declarations",
       "<!DOCTYPE r [<!ELEMENT r (a|b)*><!ELEMENT a (#PCDATA)><!ELEMENT b EMPTY><!ELEMENT c ANY>"
       "<!ELEMENT d (a,(b|c)?,a+)><!ELEMENT m (#PCDATA|a|b)*><!NOTATION n SYSTEM \"viewer\">"
       "<!-- a comment in the subset --><?subset-pi data?>]><r><a>t</a><b/></r>"},
      {"cdata_sections",
       "<r><![CDATA[<a> & ]] > ]]]]><![CDATA[>]]><![CDATA[]]>text<![CDATA[\nline\n]]></r>"},
      {"comments_and_instructions_around_the_root",
       "<?pi-before data?><!-- before --><r><!----><?target?><?t  spaced   data ?><!-- - inner - --></r>"
       "<!-- after --><?pi-after?>"},
      {"line_ends", "<r a='1\r\n2\r3\n4\t5'>x\r\ny\rz\n\r<b c=\"\r\"/>\r\n</r>\r\n"},
      {"whitespace_only_text", "\n<r>\n  <a> </a>\n\t<b/>\n</r>\n"},
      // Long enough that the reader gives back the text it has read past.
      {"large_indented_document",
       "<r>" + Repeat("\n  <nf Id=\"a\">\n    <ch>3525</ch>\n\t<x>ação</x>\r\n    <e/>  \n  </nf>", 10000) + "\n</r>\n"},
      {"quotes_in_attributes", "<r a=\"it's\" b='say \"hi\"' c=\"&quot;\" d='&apos;' e=\"\" f=''/>"},
      {"non_ascii_names",
       "<ação atributo=\"é\" 名前=\"値\" xmlns:ñ=\"urn:enie\"><日本語 ñ:ü=\"1\">テキスト</日本語><ñ:x/></ação>"},
      {"supplementary_characters", "<r a=\"😀\">😀 𝄞 &#x1D11E; 𠀀</r>"},
      {"feff_inside_the_text", "<r>\xEF\xBB\xBFx<a b=\"\xEF\xBB\xBF\"/></r>"},
      {"long_text_and_attribute",
       "<r a=\"" + Repeat("attr ação ", 3000) + "\">" + Repeat("0123456789 São Paulo – ", 2000) + "&amp;" +
           Repeat("z", 25000) + "</r>"},
      {"deep_nesting", Nested(200)},
      {"many_attributes", [] {
         std::string s = "<r";
         // This gives 150 attributes a0 to a149, each holding i * 7; for example, a149 holds
         // "1043".
         for (int i = 0; i < 150; ++i) s += " a" + std::to_string(i) + "=\"" + std::to_string(i * 7) + "\"";
         return s + "/>";
       }()},
      {"empty_elements", "<r><a></a><b/><c ></c><d x=\"1\"></d><e\n/><f\t></f\n></r>"},
      {"names_with_dots_hyphens_and_digits",
       "<a.b-c_d:e xmlns:a.b-c_d=\"urn:x\"><_x/><x.1-2/><x:y xmlns:x=\"urn:y\" x:a1.b=\"v\"/></a.b-c_d:e>"},
      {"windows_1252_punctuation", "<r a=\"€\">€ “aspas” – ‚ƒ„…†‡ˆ‰Š‹ŒŽ ‘’•—˜™š›œžŸ</r>"},
      {"latin1_and_c1_controls", "<r a=\"ÿ\">äöü ß ÀÉÎÕÜ ¡¿ &#x7F;&#x85;&#x9F; \xC2\x80\xC2\x9F</r>"},
      {"greater_than_and_brackets_in_text", "<r>a > b ]] c ]></r>"},
      {"many_roots_of_mdfe_events", Repeat("<evento versao=\"3.00\"><infEvento Id=\"ID1\"/></evento>", 1).c_str()},
  };
  return corpus;
}

// One encoded form of a fixture. bytes is exactly what is loaded, saveAs is the encoding name
// passed to SaveToBytes to write the document back in the source's encoding, and name labels the
// SCOPED_TRACE.
struct Variant {
  std::string name;
  std::string bytes;
  std::u16string saveAs;  // the source's encoding, for writing back in it
};

const char* const kMarkUTF8 = "\xEF\xBB\xBF";

// For example, Declaration("UTF-8") gives <?xml version="1.0" encoding="UTF-8"?>.
std::string Declaration(const char* encoding) {
  return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>";
}

// The result always holds four UTF-8 forms and three forms per UTF-16 byte order. It adds one
// 8-bit form per code page only where the text fits, so it holds between 10 and 12 variants.
std::vector<Variant> Variants(const std::string& body) {
  std::vector<Variant> out;
  out.push_back({"utf-8 without declaration", body, u"utf-8"});
  out.push_back({"utf-8", Declaration("UTF-8") + body, u"utf-8"});
  out.push_back({"utf-8 with mark", kMarkUTF8 + Declaration("utf-8") + body, u"utf-8"});
  out.push_back({"utf-8 with mark without declaration", kMarkUTF8 + body, u"utf-8"});
  struct Sixteen {
    const char* name;
    const char* iconvName;
    const char* mark;
    const char16_t* saveAs;
  };
  for (const Sixteen& s : {Sixteen{"utf-16le", "UTF-16LE", "\xFF\xFE", u"utf-16"},
                           Sixteen{"utf-16be", "UTF-16BE", "\xFE\xFF", u"utf-16be"}}) {
    // The declaration is transcoded together with the body so that it is also in 16-bit units. The
    // dereference assumes that every body converts to UTF-16. Byte-order mark bytes are prepended
    // by hand after conversion.
    const std::string declared = *test::Transcode(Declaration("UTF-16") + body, s.iconvName);
    out.push_back({std::string(s.name) + " with mark", s.mark + declared, s.saveAs});
    out.push_back({std::string(s.name) + " without mark", declared, s.saveAs});
    out.push_back({std::string(s.name) + " with mark without declaration",
                   s.mark + *test::Transcode(body, s.iconvName), s.saveAs});
  }
  struct EightBit {
    const char* declared;
    const char* iconvName;
    const char16_t* saveAs;
  };
  for (const EightBit& e : {EightBit{"windows-1252", "WINDOWS-1252", u"windows-1252"},
                            EightBit{"ISO-8859-1", "ISO-8859-1", u"iso-8859-1"}}) {
    // Transcode gives no value when a character has no code in the page, as with emoji or CJK
    // text, and such a variant is skipped. windows_1252_punctuation, for example, yields a
    // windows-1252 form but no ISO-8859-1 form, because € is missing from ISO-8859-1.
    if (auto bytes = test::Transcode(Declaration(e.declared) + body, e.iconvName))
      out.push_back({e.declared, *bytes, e.saveAs});
  }
  return out;
}

// Returns the message of the ESvError a strict load throws, or an empty string when it loads. It
// passes the same encoding argument as the strict load in the test, so both see the same input.
std::string ErrorOfStrictLoad(const std::string& bytes) {
  return test::ErrorOf<ESvError>([&] {
    auto doc = TSvXMLDOMDocument::Create();
    doc->SetReadMode(XmlReadMode::Strict);
    doc->LoadFromBytes(bytes, u"utf-8");
  });
}

class Differential : public ::testing::TestWithParam<CorpusDocument> {
protected:
  void SetUp() override {
    // Every check in this suite compares against xmllint output, so each parameter is skipped
    // without it.
    if (!test::XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed";
  }
};

TEST_P(Differential, SameDocumentAsLibxml2InEveryEncoding) {
  const CorpusDocument& document = GetParam();
  // This holds xmllint's canonical form of the first variant, and every later variant must equal
  // it; a transcoding that altered the content shows up here.
  std::optional<std::string> canonical;
  for (const Variant& variant : Variants(document.body)) {
    SCOPED_TRACE(variant.name);
    const std::optional<std::string> expected = test::XmllintCanonical(variant.bytes);
    ASSERT_TRUE(expected.has_value()) << "xmllint rejects the fixture";
    if (!canonical) canonical = expected;
    EXPECT_EQ(*expected, *canonical) << "the encoding changed the document for xmllint";

    std::unique_ptr<TSvXMLDOMDocument> doc;
    // The streamed LoadError runs only when the assertion fails, so a second load happens only to
    // report the message.
    ASSERT_NO_THROW(doc = test::Load(variant.bytes)) << test::LoadError(variant.bytes);
    // Our infoset is dumped once and serves as the reference for the strict load and for both
    // reloads below.
    const std::string infoset = test::DumpInfoset(*doc);
    EXPECT_EQ(infoset, test::PeerInfoset(variant.bytes));
    // A well-formed document loads strictly too, to the same tree, unless
    // it has a document type declaration, which a strict load never reads.
    if (doc->DocumentType() != nullptr) {
      EXPECT_EQ(test::Reason(ErrorOfStrictLoad(variant.bytes)),
                "TSvXMLDOMDocument: a document type declaration is not allowed");
    } else {
      // A fresh document in strict mode must build the same tree as the default load.
      auto strict = TSvXMLDOMDocument::Create();
      strict->SetReadMode(XmlReadMode::Strict);
      ASSERT_NO_THROW(strict->LoadFromBytes(variant.bytes, u"utf-8")) << ErrorOfStrictLoad(variant.bytes);
      EXPECT_EQ(test::DumpInfoset(*strict), infoset);
    }

    // Each variant is written twice: with an empty encoding, the writer's default, and with the
    // source's own encoding. Both outputs must canonicalise to this variant's xmllint form and
    // reload to the same infoset.
    for (const std::u16string& encoding : {std::u16string(), variant.saveAs}) {
      SCOPED_TRACE("written as " + (encoding.empty() ? std::string("the default") : test::N(encoding)));
      const std::string written = doc->SaveToBytes(xcmNone, encoding);
      // value_or turns output xmllint rejects into a failed comparison instead of dereferencing an
      // empty optional.
      EXPECT_EQ(test::XmllintCanonical(written).value_or("<rejected>"), *expected);
      std::unique_ptr<TSvXMLDOMDocument> again;
      ASSERT_NO_THROW(again = test::Load(written)) << test::LoadError(written);
      EXPECT_EQ(test::DumpInfoset(*again), infoset);
    }
  }
}

// A tree built through the factories and setters, with values that need
// escaping: libxml2 reads what we write as a well-formed document holding
// exactly the values that were set, in every encoding we write.
TEST(DifferentialWriter, TreesBuiltThroughTheTreeOperationsReadBackAsSet) {
  if (!test::XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed";
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = doc->CreateElementNS(u"http://www.portalfiscal.inf.br/mdfe", u"MDFe");
  doc->AppendChild(root);
  TSvXMLDOMElement* inf = doc->CreateElementNS(u"http://www.portalfiscal.inf.br/mdfe", u"infMDFe");
  root->AppendChild(inf);
  inf->SetAttribute(u"versao", u"3.00");
  inf->SetAttribute(u"Id", u"MDFe35240312345678000195580010000001231000001230");
  // The string holds every character that needs escaping in text or in either attribute quote. It
  // also holds tab, LF, CR LF and CR, which a reader would normalise unless they are written as
  // references, plus characters outside ASCII and outside the BMP.
  const std::u16string awkward = u"a & b < c > d \"e\" 'f' ]]> g\th\ni\r\nj\rk é€😀";
  inf->SetAttribute(u"double", awkward);
  inf->SetAttribute(u"single", awkward);
  // The same value under single quotes, so both quote styles are written and read back.
  inf->GetAttributeNode(u"single")->SetQuoteChar(u'\'');
  TSvXMLDOMElement* text = doc->CreateElement(u"xObs");
  inf->AppendChild(text);
  text->SetText(awkward);
  TSvXMLDOMElement* prefixed = doc->CreateElementNS(u"urn:ext", u"ext:dado");
  inf->AppendChild(prefixed);
  prefixed->SetAttributeNS(u"urn:ext", u"ext:tipo", u"1");
  // The second attribute uses a namespace nothing declares, so the writer must add a declaration
  // for prefix o.
  prefixed->SetAttributeNS(u"urn:other", u"o:tipo", u"2");
  prefixed->AppendChild(doc->CreateCDATASection(u"<raw> ]]> & more"));
  prefixed->AppendChild(doc->CreateComment(u" a comment "));
  prefixed->AppendChild(doc->CreateProcessingInstruction(u"target", u"some data"));
  // A reference to the predefined amp entity, written as a reference.
  prefixed->AppendChild(doc->CreateEntityReference(u"amp"));
  TSvXMLDOMElement* unqualified = doc->CreateElement(u"semNamespace");
  // A comment after the root element is a top-level sibling; the last element is appended to inf
  // only after that.
  doc->AppendChild(doc->CreateComment(u"after the root"));
  inf->AppendChild(unqualified);

  for (const char16_t* encoding : {u"utf-8", u"utf-16", u"utf-16be", u"windows-1252", u"iso-8859-1"}) {
    SCOPED_TRACE(test::N(encoding));
    const std::string written = doc->SaveToBytes(xcmNone, encoding);
    ASSERT_TRUE(test::XmllintAccepts(written)) << written;
    // The writer never emits a document type declaration, so a strict load of its output must
    // succeed in every encoding.
    EXPECT_EQ(ErrorOfStrictLoad(written), "");
    // 8-bit pages write what they cannot represent as "?".
    if (std::u16string(encoding) == u"windows-1252" || std::u16string(encoding) == u"iso-8859-1") continue;
    // libxml2's reading of the written bytes is compared directly with our unwritten tree.
    EXPECT_EQ(test::PeerInfoset(written), test::DumpInfoset(*doc));
  }
}

// The declarations the writer adds to a tree built without any: libxml2 must
// find every element and attribute in the namespace it was created in.
TEST(DifferentialWriter, DeclarationsTheWriterAddsBindEveryName) {
  if (!test::XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed";
  auto doc = TSvXMLDOMDocument::Create();
  // Appends a namespaced element under parent and casts the returned node back to an element.
  auto element = [&](TSvXMLDOMNode& parent, std::u16string_view uri, std::u16string_view name) {
    return static_cast<TSvXMLDOMElement*>(parent.AppendChild(doc->CreateElementNS(uri, name)));
  };
  TSvXMLDOMElement* root = element(*doc, u"urn:a", u"a:root");
  element(*root, u"urn:a", u"a:same");                       // like its parent
  TSvXMLDOMElement* rebound = element(*root, u"urn:b", u"a:rebound");  // the prefix, another namespace
  element(*rebound, u"urn:b", u"a:inner");                   // like its rebound parent
  element(*rebound, u"urn:a", u"a:back");                    // the prefix bound back
  element(*root, u"urn:a", u"other:x");  // another prefix: repaired to the one in scope once it is declared
  TSvXMLDOMElement* byDefault = element(*root, u"urn:d", u"d");  // the default namespace
  element(*byDefault, u"urn:d", u"inner");
  element(*byDefault, u"", u"none");  // no namespace: takes on the default one in scope
  byDefault->AppendChild(doc->CreateElement(u"plain"));
  TSvXMLDOMElement* attributes = element(*root, u"urn:a", u"a:attributes");
  // Attributes are set in two namespaces and none. The e prefix is first declared for an
  // attribute, and the child below then reuses it.
  attributes->SetAttributeNS(u"urn:e", u"e:k", u"1");
  attributes->SetAttributeNS(u"urn:a", u"a:k", u"2");
  attributes->SetAttribute(u"k", u"3");
  element(*attributes, u"urn:e", u"e:child");                // a prefix its parent's attribute declared

  // This is written with the default arguments, so it is the encoding and canonicalisation used
  // when none is given.
  const std::string written = doc->SaveToBytes();
  ASSERT_TRUE(test::XmllintAccepts(written)) << written;
  EXPECT_EQ(test::PeerInfoset(written), test::DumpInfoset(*doc)) << written;
  const std::string peerListing = test::PeerInfoset(written);
  // Each line is also searched for alone, so a failure names the binding that went wrong. Note
  // that other:x is expected as a:x, and that none and plain are expected in urn:d.
  for (const char* expected : {"element a:root {urn:a}", "element a:rebound {urn:b}", "element a:inner {urn:b}",
                               "element a:back {urn:a}", "element a:x {urn:a}", "element d {urn:d}",
                               "element inner {urn:d}", "element none {urn:d}", "element plain {urn:d}",
                               "attribute e:k {urn:e}=1", "attribute a:k {urn:a}=2", "element e:child {urn:e}"})
    EXPECT_NE(peerListing.find(expected), std::string::npos) << expected << "\n" << peerListing;
}

// The name generator returns the fixture name, so each corpus entry appears as its own named test.
INSTANTIATE_TEST_SUITE_P(Corpus, Differential, ::testing::ValuesIn(Corpus()),
                         [](const ::testing::TestParamInfo<CorpusDocument>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sv

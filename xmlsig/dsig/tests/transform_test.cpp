// Transforms, their chain and the registry.
#include <atomic>
#include <thread>

#include "dsig_test_support.h"

namespace sv::test {
namespace {

// The prefix list is set only when one is given, because SetPrefixList throws for inclusive
// methods (see CanonicalizationSettings).
std::unique_ptr<TSvXMLTransform> C14N(TSvXMLCanonicalizationMethod m, std::u16string_view list = {}) {
  auto t = std::make_unique<TSvXMLC14NTransform>();
  t->SetMethod(m);
  if (!list.empty()) t->SetPrefixList(list);
  return t;
}

// A short description of a chain: E (enveloped), N (null), B (base64), C<m>[list].
std::string Describe(const std::vector<std::unique_ptr<TSvXMLTransform>>& chain) {
  std::string out;
  for (const auto& t : chain) {
    if (!out.empty()) out += ' ';
    if (dynamic_cast<const TSvXMLEnvelopedSignatureTransform*>(t.get())) out += 'E';
    if (dynamic_cast<const TSvXMLNullTransform*>(t.get())) out += 'N';
    if (dynamic_cast<const TSvXMLBase64Transform*>(t.get())) out += 'B';
    if (const auto* c = dynamic_cast<const TSvXMLC14NTransform*>(t.get())) {
      // Method() is printed as its number. The cases below show that xcmCanon prints as 1,
      // xcmCanonComment as 2 and xcmExclCanon as 3.
      out += "C" + std::to_string(c->Method());
      if (!c->PrefixList().empty()) out += "[" + N(c->PrefixList()) + "]";
    }
  }
  return out;
}

struct PrepareCase {
  const char* name;
  // The chain holds factories so that each case builds new transform objects to hand to its own
  // chain.
  std::vector<std::function<std::unique_ptr<TSvXMLTransform>()>> chain;
  const char* expected;
};

// Each factory returns the base unique_ptr so that all of them share one function type in
// PrepareCase::chain.
auto Env = [] { return std::unique_ptr<TSvXMLTransform>(std::make_unique<TSvXMLEnvelopedSignatureTransform>()); };
auto Null = [] { return std::unique_ptr<TSvXMLTransform>(std::make_unique<TSvXMLNullTransform>()); };
auto B64 = [] { return std::unique_ptr<TSvXMLTransform>(std::make_unique<TSvXMLBase64Transform>()); };
auto Canon = [] { return C14N(xcmCanon); };
auto Comments = [] { return C14N(xcmCanonComment); };
auto ExclA = [] { return C14N(xcmExclCanon, u"a"); };
auto ExclB = [] { return C14N(xcmExclCanon, u"b"); };

// Prepare drops null transforms, keeps one enveloped transform ahead of canonicalization and
// combines inclusive canonicalizations. For example, {Canon, Comments} becomes just C2, and the
// later method decides. A base64 transform, an exclusive method or a second exclusive list keeps
// canonicalizations apart.
TEST(TransformChain, PreparationMergesAndMovesCanonicalization) {
  const PrepareCase cases[] = {
      {"the signing road", {Env, Canon}, "E C1"},
      {"canonicalization first", {Canon, Env}, "E C1"},
      {"canon then comments", {Canon, Comments}, "C2"},
      {"comments then canon", {Comments, Canon}, "C1"},
      {"null transforms vanish", {Null, Env, Null}, "E"},
      {"repeated enveloped", {Env, Env, Canon, Env}, "E C1"},
      {"octets-only transform ends a group", {Env, B64, Canon}, "E B C1"},
      {"exclusive is not absorbed", {ExclA, Canon}, "C3[a] C1"},
      {"two exclusive lists", {ExclA, ExclB}, "C3[a] C3[b]"},
      {"empty chain", {}, ""},
  };
  for (const PrepareCase& c : cases) {
    TSvXMLTransformChain chain;
    for (const auto& make : c.chain) chain.Add(make());
    EXPECT_EQ(Describe(chain.Prepare()), c.expected) << c.name;
  }
}

// Merge returns whether the receiver absorbed the argument. On true the receiver takes the
// argument's method, and when both are exclusive the lists are joined, so "a" plus "b c" gives "a
// b c". On false the receiver is left as it was, and Identifier always follows the resulting
// method.
TEST(TransformChain, MergeTable) {
  struct MergeCase {
    TSvXMLCanonicalizationMethod mine;
    std::u16string_view myList;
    TSvXMLCanonicalizationMethod theirs;
    std::u16string_view theirList;
    bool absorbed;
    TSvXMLCanonicalizationMethod result;
    std::u16string_view resultList;
  };
  const MergeCase cases[] = {
      {xcmExclCanon, u"a", xcmCanon, u"", true, xcmCanon, u""},
      {xcmCanon, u"", xcmCanonComment, u"", true, xcmCanonComment, u""},
      {xcmCanonComment, u"", xcmCanonComment, u"", true, xcmCanonComment, u""},
      {xcmExclCanon, u"a", xcmExclCanon, u"b c", true, xcmExclCanon, u"a b c"},
      {xcmExclCanonComment, u"", xcmExclCanonComment, u"b", true, xcmExclCanonComment, u"b"},
      {xcmMinCanon, u"", xcmExclCanon, u"x", true, xcmExclCanon, u"x"},
      {xcmCanonComment, u"", xcmExclCanon, u"x", false, xcmCanonComment, u""},
      {xcmExclCanon, u"a", xcmExclCanonComment, u"", false, xcmExclCanon, u"a"},
  };
  for (const MergeCase& c : cases) {
    auto mine = C14N(c.mine, c.myList);
    auto theirs = C14N(c.theirs, c.theirList);
    auto& m = static_cast<TSvXMLC14NTransform&>(*mine);
    EXPECT_EQ(m.Merge(*theirs), c.absorbed) << c.mine << " " << c.theirs;
    EXPECT_EQ(m.Method(), c.result) << c.mine << " " << c.theirs;
    EXPECT_EQ(m.PrefixList(), c.resultList) << c.mine << " " << c.theirs;
    EXPECT_EQ(m.Identifier, CanonicalizationMethodURI(c.result));
  }
  TSvXMLC14NTransform c14n;
  // A transform that is not a canonicalization is never absorbed.
  EXPECT_FALSE(c14n.Merge(TSvXMLEnvelopedSignatureTransform()));
}

class ChainRuns : public ::testing::Test {
protected:
  // Three Signature elements: a DSig one inside infMDFe, one in urn:other under b, and a DSig one
  // after infMDFe that is the last child of MDFe.
  static constexpr const char* kDocument =
      "<MDFe xmlns=\"urn:mdfe\"><infMDFe Id=\"x\" versao=\"3.00\"><a>1</a>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>"
      "<b><Signature xmlns=\"urn:other\">kept</Signature></b></infMDFe>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><own/></Signature></MDFe>";

  void SetUp() override {
    doc = Load(kDocument);
    infMDFe = FirstElement(*doc, u"infMDFe");
    own = doc->DocumentElement()->LastChild()->AsElement();
  }

  // Always runs on infMDFe. enclosing stands for the signature being built: null means none exists
  // yet.
  std::string Run(std::vector<std::unique_ptr<TSvXMLTransform>> transforms, const TSvXMLDOMElement* enclosing = nullptr) {
    TSvXMLTransformChain chain;
    for (auto& t : transforms) chain.Add(std::move(t));
    XmlNodeData node;
    node.Node = infMDFe;
    return N(chain.Run(node, enclosing));
  }

  std::unique_ptr<TSvXMLDOMDocument> doc;
  TSvXMLDOMElement* infMDFe = nullptr;
  TSvXMLDOMElement* own = nullptr;
};

TEST_F(ChainRuns, WithoutTransformsTheElementsCanonicalForm) {
  XmlNodeData node;
  node.Node = infMDFe;
  const std::string canonical = N(CanonicalText(node, xcmCanon));
  EXPECT_EQ(Run({}), canonical);
  std::vector<std::unique_ptr<TSvXMLTransform>> onlyNull;
  onlyNull.push_back(Null());
  EXPECT_EQ(Run(std::move(onlyNull)), canonical);
  // The inherited default namespace of MDFe is written onto infMDFe in its canonical form.
  EXPECT_EQ(canonical.rfind("<infMDFe xmlns=\"urn:mdfe\" Id=\"x\" versao=\"3.00\">", 0), 0u);
}

TEST_F(ChainRuns, EnvelopedLeavesOutOnlyTheEnclosingSignature) {
  // Before the signature exists nothing is left out; once the signer has
  // built it, only that element is (it lies outside infMDFe here).
  std::vector<std::unique_ptr<TSvXMLTransform>> road;
  road.push_back(Env());
  road.push_back(Canon());
  const std::string before = Run(std::move(road));
  // With no enclosing signature, the DSig Signature inside infMDFe is kept.
  EXPECT_NE(before.find("<SignedInfo></SignedInfo>"), std::string::npos);
  std::vector<std::unique_ptr<TSvXMLTransform>> again;
  again.push_back(Canon());
  again.push_back(Env());
  // Giving own as the enclosing signature changes nothing, since own lies outside infMDFe. Writing
  // canonicalization before enveloped gives the same octets because Prepare reorders the two.
  EXPECT_EQ(Run(std::move(again), own), before);

  // The node itself inside the enclosing signature: nothing is left.
  TSvXMLTransformChain chain;
  chain.Add(Env());
  XmlNodeData inside;
  inside.Node = own->FirstChild();
  EXPECT_EQ(N(chain.Run(inside, own)), "");
  inside.Node = own;
  EXPECT_EQ(N(chain.Run(inside, own)), "");
}

TEST_F(ChainRuns, EnvelopedInEverySignatureModeLeavesOutEachDSigSignature) {
  auto legacy = std::make_unique<TSvXMLEnvelopedSignatureTransform>();
  legacy->OwnSignature = false;
  std::vector<std::unique_ptr<TSvXMLTransform>> chain;
  chain.push_back(std::move(legacy));
  chain.push_back(Canon());
  // With OwnSignature off, every DSig-namespace Signature is removed, while the urn:other
  // Signature under b stays.
  EXPECT_EQ(Run(std::move(chain)),
            "<infMDFe xmlns=\"urn:mdfe\" Id=\"x\" versao=\"3.00\"><a>1</a><b><Signature xmlns=\"urn:other\">kept"
            "</Signature></b></infMDFe>");
  TSvXMLEnvelopedSignatureTransform t;
  t.OwnSignature = false;
  XmlNodeData node;
  node.Node = own;
  // Applied to a DSig Signature itself, the transform still reports a node result, but that result
  // is empty.
  EXPECT_EQ(t.TransformNode(node), xtrNode);
  EXPECT_TRUE(t.ResultNode.Empty());
}

TEST_F(ChainRuns, NodeListsGiveTheirCanonicalFormsInOrder) {
  TSvXMLTransformChain chain;
  chain.Add(Env());
  XmlNodeDataList nodes(2);
  nodes[0].Node = FirstElement(*doc, u"a");
  nodes[1].Node = own;
  // With own as the enclosing signature, own contributes nothing, and a's canonical form picks up
  // the inherited default namespace.
  EXPECT_EQ(N(chain.Run(nodes, own)), "<a xmlns=\"urn:mdfe\">1</a>");
  chain.Clear();
  // With no transforms, each node's canonical form is concatenated in list order.
  EXPECT_EQ(N(chain.Run(nodes)),
            "<a xmlns=\"urn:mdfe\">1</a><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><own></own></Signature>");
}

TEST(Transforms, OctetInputIsParsedAsADocument) {
  const std::string source = "<?pi x?><a xmlns=\"u\"><b/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></a>";
  const Octets octets(source.begin(), source.end());
  TSvXMLTransformChain chain;
  chain.Add(C14N(xcmCanon));
  // The octets are parsed as a whole document. The processing instruction before the root is
  // followed by a newline in canonical form.
  EXPECT_EQ(N(chain.Run(octets)),
            "<?pi x?>\n<a xmlns=\"u\"><b></b><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"></Signature></a>");

  auto legacy = std::make_unique<TSvXMLEnvelopedSignatureTransform>();
  legacy->OwnSignature = false;
  TSvXMLTransformChain enveloped;
  enveloped.Add(std::move(legacy));
  EXPECT_EQ(N(enveloped.Run(octets)), "<?pi x?>\n<a xmlns=\"u\"><b></b></a>");

  // "<a></b>" cannot be parsed. Each transform names itself in the error, followed by the parser's
  // position.
  const Octets broken{'<', 'a', '>', '<', '/', 'b', '>'};
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { enveloped.Run(broken); }).rfind(
                "Cann't apply Enveloped Signature transform to binary data. (XML parse error at position", 0),
            0u);
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { chain.Run(broken); }).rfind(
                "Cann't apply C14N transform to binary data. (XML parse error at position", 0),
            0u);
}

TEST(Transforms, Base64) {
  TSvXMLBase64Transform decode;
  // The decoder skips CR, LF, space and tab, so the text decodes to "Hello world".
  const std::string text = "SGVs\r\nbG8g d29y\tbGQ=";
  EXPECT_EQ(decode.TransformData(Octets(text.begin(), text.end())), xtrOctets);
  EXPECT_EQ(N(decode.ResultOctets), "Hello world");
  const Octets bad{'*', '*'};
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { decode.TransformData(bad); }), "Transform from Base64 failed.");

  auto doc = Load("<a>SGVs<b>bG8=</b><!-- x --></a>");
  XmlNodeData node;
  node.Node = doc->DocumentElement();
  // Decoding a node uses its text, descendants included, and leaves the comment out: "SGVs" +
  // "bG8=" gives "Hello".
  decode.TransformNode(node);
  EXPECT_EQ(N(decode.ResultOctets), "Hello");

  TSvXMLBase64Transform encode;
  encode.Encode = true;
  // Encoding a node Base64-encodes the node's serialized text, and the comment is dropped from it.
  encode.TransformNode(node);
  EXPECT_EQ(N(encode.ResultOctets), "PGE+U0dWczxiPmJHOD08L2I+PC9hPg==");  // "<a>SGVs<b>bG8=</b></a>"
  encode.TransformData(Octets{'H', 'i'});
  EXPECT_EQ(N(encode.ResultOctets), "SGk=");
}

TEST(Transforms, CanonicalizationSettings) {
  TSvXMLC14NTransform t;
  EXPECT_EQ(t.Method(), xcmCanon);
  EXPECT_EQ(N(t.Identifier), "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  EXPECT_EQ(t.Flags, 3);
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { t.SetMethod(xcmNone); }), "Bad canonicalization method.");
  // An inclusive method has no InclusiveNamespaces list, so setting one is refused.
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { t.SetPrefixList(u"ds"); }),
            "Current canonicalization method doesn't have InclusiveNamespaces PrefixList.");
  t.SetMethod(xcmExclCanonComment);
  EXPECT_EQ(N(t.Identifier), "http://www.w3.org/2001/10/xml-exc-c14n#WithComments");
  t.SetPrefixList(u"ds #default");
  // Switching to an inclusive method drops the list that was set under the exclusive one.
  t.SetMethod(xcmCanonComment);
  EXPECT_EQ(t.PrefixList(), u"");
  EXPECT_EQ(N(t.Identifier), "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments");
  t.SetMethod(xcmMinCanon);
  EXPECT_EQ(N(t.Identifier), "http://www.w3.org/2000/09/xmldsig#minimal");
  // Clear returns the method to the default xcmCanon.
  t.Clear();
  EXPECT_EQ(t.Method(), xcmCanon);

  EXPECT_EQ(ErrorOf<ESvXMLSecurityError>([] { CanonicalizationMethodURI(xcmNone); }), "Bad canonicalization method.");
  // Besides the REC URI, the undated forms, their WithComments forms, exclusive and minimal are
  // all accepted. C14N 1.1 is not.
  for (const char* form : {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315", "http://www.w3.org/TR/xml-c14n",
                           "http://www.w3.org/TR/xml-c14n#WithComments", "http://www.w3.org/2001/10/xml-exc-c14n#",
                           "http://www.w3.org/2000/09/xmldsig#minimal"})
    EXPECT_TRUE(TSvXMLC14NTransform::AcceptsURI(U(form))) << form;
  EXPECT_FALSE(TSvXMLC14NTransform::AcceptsURI(u"http://www.w3.org/2006/12/xml-c14n11"));
}

TEST(Transforms, MinimalCanonicalizationIsThePlainWriter) {
  auto doc = Load("<a xmlns=\"u\"><b x='1'/></a>");
  TSvXMLC14NTransform t;
  t.SetMethod(xcmMinCanon);
  XmlNodeData node;
  node.Node = FirstElement(*doc, u"b");
  t.TransformNode(node);
  // Minimal canonicalization keeps the writer's single quotes and self-closing tag, and adds no
  // inherited namespace.
  EXPECT_EQ(N(t.ResultOctets), "<b x='1'/>");
}

TEST(Transforms, ElementsWritten) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLTransformChain chain;
  chain.Add(Env());
  chain.Add(Canon());
  auto exclusive = C14N(xcmExclCanon, u"ds xsi");
  chain.Add(std::move(exclusive));
  chain.Add(C14N(xcmExclCanon));
  // Each transform becomes a Transform element. An exclusive transform with a list gets an
  // ec:InclusiveNamespaces child, and one without a list gets none.
  TSvXMLDOMElement* transforms = chain.SaveToXML(doc.get());
  doc->AppendChild(transforms);
  // With the version emptied, the saved text holds no XML declaration and starts at Transforms.
  doc->SetVersion(u"");
  EXPECT_EQ(Save(*doc),
            "<Transforms xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<Transform Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\">"
            "<ec:InclusiveNamespaces xmlns:ec=\"http://www.w3.org/2001/10/xml-exc-c14n#\" PrefixList=\"ds xsi\"/>"
            "</Transform>"
            "<Transform Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\"/></Transforms>");
  EXPECT_EQ(chain.BoundElement, transforms);
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { chain.SaveToXML(nullptr); }), "No XML document available.");
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { chain.Items(0).SaveToXML(nullptr); }), "No XML document available.");
}

TEST(Transforms, ChainHoldsWhatItIsGiven) {
  TSvXMLTransformChain chain;
  // A null transform is not stored and gives -1. Each stored transform gives its index.
  EXPECT_EQ(chain.Add(nullptr), -1);
  EXPECT_EQ(chain.Add(Env()), 0);
  EXPECT_EQ(chain.Add(Canon()), 1);
  EXPECT_EQ(chain.Count(), 2);
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { chain.Items(2); }), "Index out of bounds (2).");
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { chain.Items(-1); }), "Index out of bounds (-1).");
  chain.Clear();
  EXPECT_EQ(chain.Count(), 0);
}

// A transform class of the tests' own.
class TestTransform : public TSvXMLNullTransform {
public:
  // A null transform whose only accepted identifier is urn:test, used to register a class of the
  // tests' own.
  static constexpr const char* kClassName = "TestTransform";
  static std::u16string_view AlgorithmURI() { return u"urn:test"; }
  static bool AcceptsURI(std::u16string_view identifier) { return identifier == u"urn:test"; }
};

TEST(TransformRegistry, SetUpRegistersTheSixClassesInOrder) {
  TearDownTransformRegistry();
  // After teardown the registry is empty, and lookups find nothing.
  EXPECT_TRUE(RegisteredTransformClasses().empty());
  EXPECT_EQ(FindTransformClass(kEnvelopedSignatureURI), nullptr);
  SetUpTransformRegistry();
  // A second SetUp adds nothing: the six classes stay in their fixed order.
  SetUpTransformRegistry();
  std::vector<std::string> names;
  for (const TSvXMLTransformClass* cls : RegisteredTransformClasses()) names.push_back(cls->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"TSvXMLNullTransform", "TSvXMLBase64Transform", "TSvXMLC14NTransform",
                                             "TSvXMLEnvelopedSignatureTransform", "TSvXMLXPathTransform",
                                             "TSvXMLXPathFilter2Transform"}));

  struct Lookup {
    const char* identifier;
    const char* found;  // nullptr: none
  };
  // Several identifiers lead to the same class, for example both C14N dated forms. Unknown and
  // empty identifiers find nothing.
  const Lookup lookups[] = {
      {"http://www.w3.org/2000/09/xmldsig#enveloped-signature", "TSvXMLEnvelopedSignatureTransform"},
      {"http://www.w3.org/TR/2000/CR-xml-c14n-20001026", "TSvXMLC14NTransform"},
      {"http://www.w3.org/2001/10/xml-exc-c14n#WithComments", "TSvXMLC14NTransform"},
      {"http://www.w3.org/2000/09/xmldsig#base64", "TSvXMLBase64Transform"},
      {"http://www.w3.org/TR/1999/REC-xpath-19991116", "TSvXMLXPathTransform"},
      {"http://www.w3.org/2002/06/xmldsig-filter2", "TSvXMLXPathFilter2Transform"},
      {"http://www.w3.org/2000/09/xmldsig#null", "TSvXMLNullTransform"},
      {"urn:unknown", nullptr},
      {"", nullptr},
  };
  for (const Lookup& l : lookups) {
    const TSvXMLTransformClass* cls = FindTransformClass(U(l.identifier));
    if (l.found == nullptr)
      EXPECT_EQ(cls, nullptr) << l.identifier;
    else
      EXPECT_STREQ(cls != nullptr ? cls->Name : "none", l.found) << l.identifier;
  }
  const TSvXMLTransformClass* c14n = FindTransformClass(u"http://www.w3.org/TR/xml-c14n");
  ASSERT_NE(c14n, nullptr);
  // Create on the looked-up class builds a C14N transform.
  EXPECT_NE(dynamic_cast<TSvXMLC14NTransform*>(c14n->Create().get()), nullptr);
}

TEST(TransformRegistry, RegisteringAnAcceptedIdentifierAgainFails) {
  SetUpTransformRegistry();
  const TSvXMLTransformClass& enveloped = TransformClassOf<TSvXMLEnvelopedSignatureTransform>();
  // The enveloped class's identifier is already accepted by a registered class, so registering it
  // again throws.
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { RegisterTransformClass(enveloped); }), "Transform already registered.");
  UnregisterTransformClass(enveloped);
  EXPECT_EQ(FindTransformClass(kEnvelopedSignatureURI), nullptr);
  RegisterTransformClass(enveloped);
  EXPECT_EQ(FindTransformClass(kEnvelopedSignatureURI), &enveloped);
  // Registering again appends the class at the end of the list.
  EXPECT_EQ(RegisteredTransformClasses().back(), &enveloped);
  // Registering sets the registry up when nobody did.
  TearDownTransformRegistry();
  // Registering after teardown first sets up the six standard classes, which is why the count is
  // 7.
  RegisterTransformClass(TransformClassOf<TestTransform>());
  const auto classes = RegisteredTransformClasses();
  ASSERT_EQ(classes.size(), 7u);
  EXPECT_EQ(classes.back(), &TransformClassOf<TestTransform>());
  EXPECT_EQ(FindTransformClass(u"urn:test"), classes.back());
  UnregisterTransformClass(TransformClassOf<TestTransform>());
  EXPECT_EQ(RegisteredTransformClasses().size(), 6u);
  // Teardown and setup restore the six standard classes for the tests that follow.
  TearDownTransformRegistry();
  SetUpTransformRegistry();
}

// Two readers look classes up while the main thread tears the registry down and sets it up 2000
// times. Each lookup must find the enveloped class or nothing, and no listed class may be null.
TEST(TransformRegistry, LookupsRacingATearDownFindTheClassOrNothing) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t)
    readers.emplace_back([&] {
      while (!stop.load()) {
        const TSvXMLTransformClass* cls = FindTransformClass(kEnvelopedSignatureURI);
        if (cls != nullptr && cls != &TransformClassOf<TSvXMLEnvelopedSignatureTransform>()) ++wrong;
        for (const TSvXMLTransformClass* known : RegisteredTransformClasses())
          if (known == nullptr) ++wrong;
      }
    });
  for (int i = 0; i < 2000; ++i) {
    TearDownTransformRegistry();
    SetUpTransformRegistry();
  }
  // Readers stop only after the last SetUp, so the final count is the standard six.
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(RegisteredTransformClasses().size(), 6u);
}

TEST(TransformRegistry, XPathTransformsAreRefused) {
  TSvXMLXPathTransform xpath;
  TSvXMLXPathFilter2Transform filter;
  XmlNodeData node;
  // The XPath classes are registered, yet both refuse to run, whether given a node or octets.
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { xpath.TransformNode(node); }), "XPath transforms are not supported.");
  EXPECT_EQ(ErrorOf<ESvXMLTransformError>([&] { filter.TransformData({}); }), "XPath transforms are not supported.");
}

}  // namespace
}  // namespace sv::test

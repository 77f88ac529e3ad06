/*
 * Tests the in-memory tree API. Covered are the errors from insertion and removal, sibling indexes
 * and node lists, and a linear number of sibling steps for very wide elements, counted with
 * SiblingStepCount. Further tests cover ownership of free nodes, name checks in the factories,
 * attribute access by qualified name, namespace lookup, and the namespace repair done on insertion
 * and writing. The rest covers cloning into the same or another document, trees deeper than the
 * parser allows, text content, and unloaded text that is reloaded from the document's kept source.
 * Trees come from TSvXMLDOMDocument::Create or test::Load and are checked through test::Save.
 */
#include <gtest/gtest.h>

#include <functional>

#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/sibling_steps.h"

namespace sv {
namespace {

using test::ErrorOf;
using test::Load;
using test::Save;

TEST(DOM, TreeOperationErrors) {
  auto doc = TSvXMLDOMDocument::Create();
  auto other = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = doc->CreateElement(u"root");
  doc->AppendChild(root);
  TSvXMLDOMElement* child = doc->CreateElement(u"child");
  root->AppendChild(child);
  // foreign belongs to another document, so any insertion of it into doc fails with
  // EXMLDOMWrongDocument.
  TSvXMLDOMElement* foreign = other->CreateElement(u"x");

  EXPECT_EQ(ErrorOf<EXMLDOMWrongDocument>([&] { root->AppendChild(foreign); }), "Node.AppendChild");
  // A document node can never be inserted as a child.
  EXPECT_EQ(ErrorOf<EXMLDOMNotSupported>([&] { root->AppendChild(doc.get()); }), "Node.AppendChild w/ Document");
  // Appending an ancestor, or the node itself, would create a cycle.
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { child->AppendChild(root); }),
            "Node.AppendChild -> cycled appending");
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { child->AppendChild(child); }),
            "Node.AppendChild -> cycled appending");
  TSvXMLDOMElement* sibling = doc->CreateElement(u"sibling");
  root->AppendChild(sibling);
  // child already has a parent, so appending it elsewhere is refused rather than treated as a
  // move.
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { sibling->AppendChild(child); }),
            "Node.AppendChild -> cannot reuse node");

  TSvXMLDOMElement* fresh = doc->CreateElement(u"fresh");
  EXPECT_EQ(ErrorOf<EXMLDOMWrongDocument>([&] { root->InsertBefore(foreign, child); }), "Node.InsertBefore");
  EXPECT_EQ(ErrorOf<EXMLDOMNotSupported>([&] { root->InsertBefore(doc.get(), child); }),
            "Node.InsertBefore w/ Document");
  // A null reference node sends InsertBefore down the append path, hence the AppendChild message.
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { child->InsertBefore(root, nullptr); }),
            "Node.AppendChild -> cycled appending");
  TSvXMLDOMElement* grandchild = doc->CreateElement(u"g");
  child->AppendChild(grandchild);
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { child->InsertBefore(root, grandchild); }),
            "Node.InsertBefore -> cycled inserting");
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { root->InsertBefore(sibling, child); }),
            "Node.InsertBefore -> cannot reuse node");
  // grandchild is not a child of root, so it cannot serve as the reference node.
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { root->InsertBefore(fresh, grandchild); }), "Node.InsertBefore");
  // sibling is not a child of child, so there is nothing to remove.
  EXPECT_EQ(ErrorOf<EXMLDOMHierarchyRequest>([&] { child->RemoveChild(sibling); }), "Node.RemoveChild");
  // A failed insertion leaves the tree unchanged and the node free.
  EXPECT_EQ(root->ChildCount(), 2u);
  EXPECT_TRUE(doc->IsFreeNode(fresh));
  // Cloning a whole document is not supported.
  EXPECT_EQ(ErrorOf<EXMLDOMNotSupported>([&] { doc->CloneNode(true); }),
            "CloneNode isn't implemented for TSvXMLDOMDocument");
}

TEST(DOM, InsertRemoveReplaceKeepIndexes) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = doc->CreateElement(u"r");
  doc->AppendChild(root);
  TSvXMLDOMNode* a = root->AppendChild(doc->CreateElement(u"a"));
  TSvXMLDOMNode* c = root->AppendChild(doc->CreateElement(u"c"));
  TSvXMLDOMNode* b = root->InsertBefore(doc->CreateElement(u"b"), c);
  EXPECT_EQ(a->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(c->Index(), 2);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(c->PreviousSibling(), b);
  // Inserting null is a no-op that returns null instead of throwing.
  EXPECT_EQ(root->InsertBefore(nullptr, c), nullptr);
  root->RemoveChild(a);  // destroyed
  EXPECT_EQ(b->Index(), 0);
  EXPECT_EQ(c->Index(), 1);
  // ReplaceChild returns the new node, which takes over the old one's index.
  TSvXMLDOMNode* d = root->ReplaceChild(doc->CreateTextNode(u"t"), b);
  EXPECT_EQ(root->FirstChild(), d);
  EXPECT_EQ(root->LastChild(), c);
  // A document built from scratch is written with an XML declaration, while a loaded document
  // without one is written without, as later tests show.
  EXPECT_EQ(Save(*doc), "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>t<c/></r>");
  EXPECT_EQ(root->ChildNodes()->Count(), 2u);
  EXPECT_EQ(root->ChildNodes()->Item(1), c);
  // An index past the end gives null rather than an error.
  EXPECT_EQ(root->ChildNodes()->Item(2), nullptr);
}

// Wide elements: building, walking, inserting, removing and indexing their
// children takes a number of sibling steps linear in their count (counted,
// not timed: a quadratic walk over 20000 children would take 10^8 steps).
TEST(DOM, WideElementsTakeLinearSteps) {
  // The cases run in order on one tree and one children vector: 20000 appends, then 20000
  // insertions at the front make 40000, then 20000 removals from the front leave the original e
  // elements. Each case is allowed 4 * kChildren = 80000 sibling steps.
  constexpr std::size_t kChildren = 20000;
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = doc->CreateElement(u"r");
  doc->AppendChild(root);
  std::vector<TSvXMLDOMNode*> children;
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"append", [&] {
         for (std::size_t i = 0; i < kChildren; ++i) children.push_back(root->AppendChild(doc->CreateElement(u"e")));
       }},
      {"walk forth and back", [&] {
         for (TSvXMLDOMNode* n = root->FirstChild(); n != nullptr; n = n->NextSibling()) {}
         for (TSvXMLDOMNode* n = root->LastChild(); n != nullptr; n = n->PreviousSibling()) {}
       }},
      {"the node list by index", [&] {
         TSvXMLDOMNodeList* list = root->ChildNodes();
         for (std::size_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Item(i), children[i]);
       }},
      {"insert before the first, then ask every index", [&] {
         for (std::size_t i = 0; i < kChildren; ++i)
           children.insert(children.begin(), root->InsertBefore(doc->CreateElement(u"f"), root->FirstChild()));
         // Every 997th index is sampled, which keeps the test's own checks from dominating the
         // step count.
         for (std::size_t i = 0; i < children.size(); i += 997) EXPECT_EQ(children[i]->Index(), static_cast<int>(i));
       }},
      {"remove the first, then ask every index", [&] {
         for (std::size_t i = 0; i < kChildren; ++i) {
           root->RemoveChild(root->FirstChild());
           children.erase(children.begin());
         }
         for (std::size_t i = 0; i < children.size(); i += 997) EXPECT_EQ(children[i]->Index(), static_cast<int>(i));
       }},
      {"write", [&] { EXPECT_EQ(Save(*doc).size(), 41 + 4 * kChildren + 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh counter per case, so each case's steps are measured alone.
    const SiblingStepCount steps;
    c.act();
    EXPECT_LE(steps.Steps(), 4 * kChildren);
  }
}

TEST(DOM, FreeNodesBelongToTheDocument) {
  auto doc = TSvXMLDOMDocument::Create();
  // A created node that is never inserted stays owned by the document, along with anything
  // appended to it.
  TSvXMLDOMElement* e = doc->CreateElement(u"never-inserted");
  e->AppendChild(doc->CreateTextNode(u"owned by e"));
  EXPECT_TRUE(doc->IsFreeNode(e));
  TSvXMLDOMText* t = doc->CreateTextNode(u"x");
  // After ReleaseNode the node is no longer among the document's free nodes.
  doc->ReleaseNode(t);
  EXPECT_FALSE(doc->IsFreeNode(t));
  // TakeNode hands ownership of a free node to the returned TSvOwnedNode. A second TakeNode finds
  // nothing to take and returns null.
  TSvOwnedNode taken = doc->TakeNode(e);
  EXPECT_EQ(taken.get(), e);
  EXPECT_EQ(doc->TakeNode(e), nullptr);
  // The rest (and `taken`) is freed with the document and the pointer: ASan checks it.
}

TEST(DOM, FactoryNameChecks) {
  auto doc = TSvXMLDOMDocument::Create();
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // An empty name, or a prefix followed by an empty local part, is rejected with EXMLDOMSyntax and
  // the message listed.
  const Case cases[] = {
      {[&] { doc->CreateElement(u""); }, "CreateElement w/ empty tag name"},
      {[&] { doc->CreateAttribute(u""); }, "CreateAttributeNS w/ empty name"},
      {[&] { doc->CreateElementNS(u"urn:x", u"p:"); }, "CreateElementNS w/ empty tag name"},
      {[&] { doc->CreateAttributeNS(u"urn:x", u"p:"); }, "CreateAttributeNS w/ empty name"},
      {[&] { doc->CreateProcessingInstruction(u"", u"d"); }, "CreateProcessingInstruction w/ empty target"},
      {[&] { doc->CreateEntityReference(u""); }, "CreateEntityReference w/ empty name"},
      {[&] { doc->CreateElement(u"e")->SetAttribute(u"", u"v"); }, "SetAttribute w/ empty name"},
      {[&] { doc->CreateElement(u"e")->SetAttributeNS(u"urn:x", u"p:", u"v"); }, "SetAttributeNS w/ empty name"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf<EXMLDOMSyntax>(c.call), c.message);
  // Only the first colon separates prefix from local name, so "p:local:more" gives prefix p and
  // local name "local:more".
  TSvXMLDOMElement* e = doc->CreateElementNS(u"urn:x", u"p:local:more");
  EXPECT_EQ(e->Prefix(), u"p");
  EXPECT_EQ(e->LocalName(), u"local:more");
  // The non-namespace factory does not split at the colon at all.
  EXPECT_EQ(doc->CreateElement(u"a:b")->LocalName(), u"a:b");
}

TEST(DOM, AttributesByQualifiedName) {
  auto doc = Load("<a xmlns='urn:d' x='1' p:y='2' xmlns:p='urn:p' v='a &amp; &lt;b&gt; &#x41;&quot;'/>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // The default namespace declaration is found under "xmlns:", not under "xmlns".
  EXPECT_EQ(a->GetAttribute(u"xmlns"), u"");
  EXPECT_EQ(a->GetAttribute(u"xmlns:"), u"urn:d");
  EXPECT_EQ(a->GetAttribute(u"p:y"), u"2");
  EXPECT_TRUE(a->HasAttribute(u"x"));
  EXPECT_FALSE(a->HasAttribute(u"y"));
  // Values come back with entity and character references resolved.
  EXPECT_EQ(a->GetAttribute(u"v"), u"a & <b> A\"");
  a->SetAttribute(u"v", u"new");
  // Setting a value replaces the attribute's content with a single child.
  ASSERT_EQ(a->GetAttributeNode(u"v")->ChildCount(), 1u);
  EXPECT_EQ(a->GetAttribute(u"v"), u"new");
  a->SetAttribute(u"w", u"added");
  // A newly set attribute goes to the end of the attribute map.
  EXPECT_EQ(a->AttributeMap().Item(a->AttributeMap().Count() - 1)->NodeName(), u"w");
  a->RemoveAttribute(u"x");
  EXPECT_FALSE(a->HasAttribute(u"x"));
  TSvXMLDOMAttr* y = a->GetAttributeNode(u"p:y");
  EXPECT_EQ(y->OwnerElement(), a);
  // RemoveAttributeNode detaches the node and returns it. The node keeps no owner, its index goes
  // to 0, and it becomes a free node of the document. Removing it again returns null.
  EXPECT_EQ(a->RemoveAttributeNode(y), y);
  EXPECT_EQ(y->OwnerElement(), nullptr);
  EXPECT_EQ(y->Index(), 0);
  EXPECT_TRUE(doc->IsFreeNode(y));
  EXPECT_EQ(a->RemoveAttributeNode(y), nullptr);
}

TEST(DOM, NamedNodeMapSetNamedItemNS) {
  auto doc = Load("<a x='1' y='2'/>");
  auto other = TSvXMLDOMDocument::Create();
  TSvXMLDOMNamedNodeMap* map = doc->DocumentElement()->Attributes();
  TSvXMLDOMAttr* x2 = doc->CreateAttribute(u"x");
  x2->SetNodeValue(u"3");
  // An attribute with the same name is replaced in place: the old one is returned and x2 takes its
  // index 0.
  TSvXMLDOMAttr* old = map->SetNamedItemNS(x2);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetNodeValue(), u"1");
  EXPECT_EQ(map->Item(0), x2);
  EXPECT_EQ(x2->Index(), 0);
  // x2 is now in use, so adding it again fails, as does an attribute from another document.
  EXPECT_EQ(ErrorOf<EXMLDOMInUseAttribute>([&] { map->SetNamedItemNS(x2); }), "NamedNodeMap.SetNamedItemNS");
  EXPECT_EQ(ErrorOf<EXMLDOMWrongDocument>([&] { map->SetNamedItemNS(other->CreateAttribute(u"z")); }),
            "NamedNodeMap.SetNamedItemNS");
  // A new name is simply added, so null comes back and the count rises to 3.
  EXPECT_EQ(map->SetNamedItemNS(doc->CreateAttribute(u"z")), nullptr);
  EXPECT_EQ(map->Count(), 3u);
}

TEST(DOM, LookupNamespaceURI) {
  auto doc = Load("<a xmlns='urn:d' xmlns:p='urn:p'><b xmlns:p='urn:q'><c/></b></a>");
  TSvXMLDOMElement* c = doc->DocumentElement()->FirstChildElement()->FirstChildElement();
  // The nearest declaration wins, here b's rebinding of p.
  EXPECT_EQ(c->LookupNamespaceURI(u"p"), u"urn:q");
  EXPECT_EQ(c->LookupNamespaceURI(u""), u"urn:d");
  // The xml prefix is always bound, even on an element that is not in the tree.
  EXPECT_EQ(c->LookupNamespaceURI(u"xml"), kXMLNamespaceURI);
  EXPECT_EQ(c->LookupNamespaceURI(u"none"), u"");
  EXPECT_EQ(doc->CreateElement(u"x")->LookupNamespaceURI(u"xml"), kXMLNamespaceURI);
}

TEST(DOM, InsertedElementsTakeTheNamespaceInScope) {
  auto doc = Load("<MDFe xmlns='http://www.portalfiscal.inf.br/mdfe'/>");
  TSvXMLDOMElement* root = doc->DocumentElement();
  // The element is created with no namespace and takes the default namespace in scope when
  // appended.
  TSvXMLDOMElement* inf = doc->CreateElement(u"infMDFe");
  inf->SetAttribute(u"versao", u"3.00");
  root->AppendChild(inf);
  EXPECT_EQ(inf->NamespaceURI(), u"http://www.portalfiscal.inf.br/mdfe");
  EXPECT_EQ(inf->Prefix(), u"");
  EXPECT_EQ(inf->GetAttributeNode(u"versao")->NamespaceURI(), u"");  // attributes stay in no namespace
  // Attributes read from the source keep their single quotes, and the new attribute is written
  // with double quotes.
  EXPECT_EQ(Save(*doc),
            "<MDFe xmlns='http://www.portalfiscal.inf.br/mdfe'><infMDFe versao=\"3.00\"/></MDFe>");
}

TEST(DOM, FixNamespacesRetargetsPrefixes) {
  auto doc = Load("<a xmlns:p='urn:p' xmlns='urn:d'><b/></a>");
  TSvXMLDOMElement* b = doc->DocumentElement()->FirstChildElement();
  // On insertion, a prefix that is not declared is replaced by one that is in scope for the same
  // URI.
  TSvXMLDOMElement* e = doc->CreateElementNS(u"urn:p", u"q:e");  // q is not declared: p is taken
  b->AppendChild(e);
  EXPECT_EQ(e->Prefix(), u"p");
  // A URI that is the default namespace in scope loses its prefix, so the node name becomes "f".
  TSvXMLDOMElement* f = doc->CreateElementNS(u"urn:d", u"z:f");  // the default namespace: no prefix
  b->AppendChild(f);
  EXPECT_EQ(f->Prefix(), u"");
  EXPECT_EQ(f->NodeName(), u"f");
  TSvXMLDOMElement* g = doc->CreateElementNS(u"urn:other", u"o:g");  // nothing declares it: kept
  // With fixing suppressed, the prefix stays, and the writer declares xmlns:o on the element.
  g->SetSuppressFixing(true);
  b->AppendChild(g);
  EXPECT_EQ(g->Prefix(), u"o");
  EXPECT_EQ(Save(*doc),
            "<a xmlns:p='urn:p' xmlns='urn:d'><b><p:e/><f/><o:g xmlns:o=\"urn:other\"/></b></a>");
}

TEST(DOM, SetAttributeNSAndDeclareNamespaces) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* sig = doc->CreateElementNS(u"http://www.w3.org/2000/09/xmldsig#", u"Signature");
  doc->AppendChild(sig);
  sig->SetAttributeNS(u"", u"xmlns", u"http://www.w3.org/2000/09/xmldsig#");
  // Setting the same declaration twice replaces it instead of adding a second one, so the map
  // holds xmlns and xmlns:ds.
  sig->SetAttributeNS(u"", u"xmlns", u"http://www.w3.org/2000/09/xmldsig#");  // no second attribute
  sig->SetAttributeNS(u"", u"xmlns:ds", u"http://www.w3.org/2000/09/xmldsig#");
  EXPECT_EQ(sig->AttributeMap().Count(), 2u);
  TSvXMLDOMElement* si = doc->CreateElementNS(u"http://www.w3.org/2000/09/xmldsig#", u"SignedInfo");
  sig->AppendChild(si);
  si->SetAttributeNS(u"urn:a", u"a:x", u"1");
  si->SetAttribute(u"Id", u"plain");
  // DeclareNamespaces(true) adds declarations where they are needed, here xmlns:a on SignedInfo.
  // The written form shows the added declaration after the existing attributes.
  sig->DeclareNamespaces(true);
  EXPECT_EQ(si->GetAttribute(u"xmlns:a"), u"urn:a");
  EXPECT_FALSE(si->HasAttribute(u"xmlns:"));  // an unprefixed attribute never declares xmlns=""
  EXPECT_EQ(test::N(si->GetXML(xcmNone)),
            "<SignedInfo a:x=\"1\" Id=\"plain\" xmlns:a=\"urn:a\"/>");
  // An element without namespace under a default namespace gets xmlns="".
  auto doc2 = Load("<r xmlns='urn:d'/>");
  TSvXMLDOMElement* plain = doc2->CreateElement(u"plain");
  // Suppressing fixing keeps plain out of the default namespace, so the writer must undeclare it
  // with xmlns="".
  plain->SetSuppressFixing(true);
  doc2->DocumentElement()->AppendChild(plain);
  EXPECT_EQ(Save(*doc2), "<r xmlns='urn:d'><plain xmlns=\"\"/></r>");
}

TEST(DOM, ADefaultDeclarationLeavesAPrefixedElementInItsNamespace) {
  auto doc = Load("<p:a xmlns:p='urn:p' xmlns='urn:x'><b/></p:a>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // Changing the default namespace does not move a prefixed element, and the unprefixed child
  // keeps urn:x. The writer then has to declare xmlns="urn:x" on b.
  a->SetAttributeNS(u"", u"xmlns", u"urn:d");
  EXPECT_EQ(a->NamespaceURI(), u"urn:p");
  EXPECT_EQ(a->FirstChildElement()->NamespaceURI(), u"urn:x");
  EXPECT_EQ(Save(*doc), "<p:a xmlns:p='urn:p' xmlns='urn:d'><b xmlns=\"urn:x\"/></p:a>");
}

TEST(DOM, CloneNodeCopiesDeeplyAndBelongsToTheTarget) {
  auto doc = Load("<a x='1' xmlns:p='urn:p'><p:b q='&amp;'>t<!--c--><![CDATA[d]]>&#65;<?pi v?></p:b></a>");
  auto other = TSvXMLDOMDocument::Create();
  // A clone made into another document belongs to that document and stays a free node there until
  // it is appended.
  TSvXMLDOMNode* copy = doc->DocumentElement()->CloneNode(true, other.get());
  EXPECT_EQ(copy->OwnerDocument(), other.get());
  EXPECT_EQ(copy->ParentNode(), nullptr);
  EXPECT_TRUE(other->IsFreeNode(copy));
  other->AppendChild(copy);
  // The target document was built from scratch, so its output is the declaration followed by
  // exactly what the source document writes.
  EXPECT_EQ(Save(*other), "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + Save(*doc));
  // A shallow clone keeps the attributes but no children.
  TSvXMLDOMNode* shallow = doc->DocumentElement()->CloneNode(false);
  EXPECT_FALSE(shallow->HasChildNodes());
  EXPECT_EQ(shallow->AsElement()->GetAttribute(u"x"), u"1");
  TSvXMLDOMNode* text = doc->CreateTextNode(u"v")->CloneNode(false);
  EXPECT_EQ(text->GetNodeValue(), u"v");
}

TEST(DOM, DeepTreesAreSafe) {
  // Built through the API far deeper than the parser allows: destruction,
  // cloning, namespace repair and writing must not recurse.
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* root = doc->CreateElementNS(u"urn:d", u"r");
  doc->AppendChild(root);
  root->SetAttributeNS(u"", u"xmlns", u"urn:d");
  TSvXMLDOMElement* at = root;
  // The chain is 10000 elements deep, all created with no namespace.
  for (int i = 0; i < 10000; ++i) {
    TSvXMLDOMElement* e = doc->CreateElement(u"e");
    at->AppendChild(e);
    at = e;
  }
  // Repair carries urn:d down to the deepest element.
  root->FixNamespaces(true);
  EXPECT_EQ(at->NamespaceURI(), u"urn:d");
  TSvXMLDOMNode* copy = root->CloneNode(true);
  const std::string bytes = Save(*doc);
  // Each of the 10000 e elements adds "<e></e>", 7 bytes, except the innermost, which is written
  // "<e/>", 4 bytes. No e needs a declaration because each inherits the default namespace.
  EXPECT_EQ(bytes.size(), std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><r xmlns=\"urn:d\"></r>").size() +
                              10000 * 7 - 7 + 4);
  doc->ReleaseNode(copy);
  // Removing the root destroys the deep tree inside the test, as RemoveChild does elsewhere in
  // this file.
  doc->RemoveChild(root);
}

TEST(DOM, TextContentAndNodeLists) {
  auto doc = Load("<!DOCTYPE a [<!ENTITY e 'ent'>]><a xmlns:p='urn:p'>x<p:b>y&e;</p:b><!--no--><c>&#x1F600;</c></a>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // GetText joins all descendant text, including the entity expansion and the character reference,
  // and leaves out the comment.
  EXPECT_EQ(a->GetText(), u"xyent😀");
  // "*" matches any namespace in the first list and any local name in the second.
  TSvXMLDOMNodeList byName(a, u"*", u"b");
  EXPECT_EQ(byName.Count(), 1u);
  TSvXMLDOMNodeList byNamespace(a, u"urn:p", u"*");
  EXPECT_EQ(byNamespace.Item(0)->LocalName(), u"b");
  EXPECT_EQ(a->FindChildElement(u"b", u"urn:p"), byNamespace.Item(0));
  // An empty namespace does not match the p:b element.
  EXPECT_EQ(a->FindChildElement(u"b", u""), nullptr);
  a->FindChildElement(u"c")->SetText(u"new & <text>");
  EXPECT_EQ(a->FindChildElement(u"c")->GetText(), u"new & <text>");
  // On writing, & and < are escaped and > is left as it is.
  EXPECT_EQ(test::N(a->FindChildElement(u"c")->OuterXML()), "<c>new &amp; &lt;text></c>");
  // A list built from an owned node takes ownership of that node.
  TSvXMLDOMNodeList owning(TSvOwnedNode(doc->TakeNode(doc->CreateElement(u"temp"))));
  EXPECT_TRUE(owning.OwnsNode());
}

TEST(DOM, WhiteSpaceTextNodesReadAlikeKeepTheirOwnValues) {
  // Runs of white space read alike; changing one changes no other, in this
  // document or in a copy made into another.
  auto doc = Load("<r>\n  <a/>\n  <b/>\r\n  <c/>\n\t \n</r>");
  TSvXMLDOMElement* r = doc->DocumentElement();
  // Four white-space runs alternate with three elements, giving 7 children.
  ASSERT_EQ(r->ChildCount(), 7u);
  TSvXMLDOMNode* first = r->ChildNodes()->Item(0);
  TSvXMLDOMNode* second = r->ChildNodes()->Item(2);
  TSvXMLDOMNode* crlf = r->ChildNodes()->Item(4);
  EXPECT_EQ(first->NodeType(), XmlNodeType::Text);
  EXPECT_EQ(first->GetNodeValue(), u"\n  ");
  // The CR LF run was normalised on reading and so reads the same as the first run.
  EXPECT_EQ(crlf->GetNodeValue(), u"\n  ");
  EXPECT_EQ(r->ChildNodes()->Item(6)->GetNodeValue(), u"\n\t \n");

  auto other = TSvXMLDOMDocument::Create();
  TSvXMLDOMNode* copy = r->CloneNode(true, other.get());
  other->AppendChild(copy);
  TSvXMLDOMNode* sameDocument = r->CloneNode(true);

  // Changing one run changes no other: not the first run, not the copy in the other document, and
  // not the clone in this one.
  second->SetNodeValue(u"\n    ");
  EXPECT_EQ(first->GetNodeValue(), u"\n  ");
  EXPECT_EQ(copy->ChildNodes()->Item(2)->GetNodeValue(), u"\n  ");
  EXPECT_EQ(sameDocument->ChildNodes()->Item(2)->GetNodeValue(), u"\n  ");
  EXPECT_EQ(Save(*doc), "<r>\n  <a/>\n    <b/>\n  <c/>\n\t \n</r>");
  // The copy in the other document does not depend on this document's storage, so it can still be
  // written after this document is destroyed.
  doc.reset();  // the copy in the other document keeps its text
  EXPECT_EQ(Save(*other), "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>\n  <a/>\n  <b/>\n  <c/>\n\t \n</r>");
}

TEST(DOM, UnloadedTextWithoutSourceCannotBeWritten) {
  auto doc = Load("<a>text</a>");
  // test::Load succeeded, and the expected error shows that the unloaded text cannot be reloaded
  // when it is written.
  doc->DocumentElement()->Unload(xloText);
  EXPECT_FALSE(doc->DocumentElement()->FirstChild()->Loaded());
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { Save(*doc); }), "Failed to reload node data.");
}

TEST(DOM, UnloadedTextReloadsAfterAFailedLoad) {
  auto doc = TSvXMLDOMDocument::Create();
  // The failed load still leaves a partial tree, and the source bytes are kept for reloading.
  EXPECT_THROW(doc->LoadFromBytes("<a>text<b>more</a>"), EXMLDOMSyntax);  // the source is kept
  doc->DocumentElement()->Unload(xloText);
  // While the text is unloaded its raw value is empty. Writing reloads the text for the output but
  // leaves the node marked unloaded.
  EXPECT_EQ(doc->DocumentElement()->FirstChild()->RawValue(), u"");
  EXPECT_EQ(test::N(doc->DocumentElement()->FirstChild()->GetXML(xcmNone)), "text");
  EXPECT_FALSE(doc->DocumentElement()->FirstChild()->Loaded());
}

TEST(DOM, UnloadedTextReloadsForItsTextContent) {
  auto doc = TSvXMLDOMDocument::Create();
  EXPECT_THROW(doc->LoadFromBytes("<a>text<![CDATA[ & more]]><b>"), EXMLDOMSyntax);
  // Both text and CDATA are unloaded, and GetText reloads and joins the two.
  doc->DocumentElement()->Unload(xloText | xloCDATA);
  EXPECT_EQ(doc->DocumentElement()->GetText(), u"text & more");
}

TEST(DOM, AReloadThatReadsNothingIsAnError) {
  // An unloaded text whose source has since been replaced by another read.
  auto doc = TSvXMLDOMDocument::Create();
  EXPECT_THROW(doc->LoadFromBytes("<a x='value'><b>"), EXMLDOMSyntax);
  TSvXMLDOMElement* a = doc->DocumentElement();
  TSvXMLDOMAttr* x = a->RemoveAttributeNode(a->GetAttributeNode(u"x"));
  x->Unload(xloText);
  // The second load replaces the kept source, so the detached attribute's reload finds nothing and
  // fails.
  EXPECT_THROW(doc->LoadFromBytes("<bbbb><<<<<<"), EXMLDOMSyntax);
  EXPECT_EQ(ErrorOf<ESvXMLError>([&] { x->GetXML(xcmNone); }), "Failed to reload node data.");
}

}  // namespace
}  // namespace sv

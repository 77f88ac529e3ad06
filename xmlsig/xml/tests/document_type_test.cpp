/*
 * Tests the reader for document type declarations. It checks the DOCTYPE node's name and its
 * public and system identifiers, and the entity and attribute-default lists built from an internal
 * subset. It also checks how entities expand in text and in attribute values, the exact error
 * reason for each malformed declaration, the 256-level cap on content groups, and what a copy of
 * the node keeps. Documents go in through test::Load, and failures are compared through Reason of
 * the message test::LoadError returns.
 */
#include <gtest/gtest.h>

#include "xmlsig/testsupport/xml_test_helpers.h"

namespace sv {
namespace {

using test::Load;
using test::LoadError;
using test::Reason;

TEST(DocumentType, WithoutInternalSubset) {
  // The PUBLIC form with both identifiers: a double-quoted public ID and a single-quoted system ID
  // are both read without their quotes.
  auto doc = Load("<!DOCTYPE root PUBLIC \"-//A//DTD B//EN\" 'http://x/b.dtd'><root/>");
  TSvXMLDOMDocumentType* dt = doc->DocumentType();
  ASSERT_NE(dt, nullptr);
  EXPECT_EQ(dt->Name(), u"root");
  EXPECT_EQ(dt->NodeType(), TSvXMLNodeType::DocumentType);
  EXPECT_EQ(dt->PublicId(), u"-//A//DTD B//EN");
  EXPECT_EQ(dt->SystemId(), u"http://x/b.dtd");
  // The declaration is reached through DocumentType() and is not counted among the document's
  // children, so only the root element counts here.
  EXPECT_EQ(doc->ChildCount(), 1u);  // not a child
  // The SYSTEM form has no public identifier, and its one quoted literal becomes the system ID.
  EXPECT_EQ(Load("<!DOCTYPE r SYSTEM 'r.dtd'><r/>")->DocumentType()->SystemId(), u"r.dtd");
}

TEST(DocumentType, EntitiesAndAttributeDefaults) {
  // The internal subset mixes general entities, a parameter entity, every attribute type, element
  // content models, notations, a processing instruction and a comment. Only entities and attribute
  // defaults are checked below.
  auto doc = Load(
      "<!DOCTYPE a [\n"
      "  <!ENTITY e1 \"value1\">\n"
      "  <!ENTITY % p 'param'>\n"
      "  <!ENTITY e2 'caf\xC3\xA9 line\r\nend'>\n"
      "  <!ATTLIST a x CDATA \"dx\" y ID #IMPLIED r IDREF #REQUIRED rs IDREFS #IMPLIED en ENTITY #IMPLIED\n"
      "              t (one|two) 'one' n NOTATION (gif | png) #IMPLIED f CDATA #FIXED 'fixed'>\n"
      "  <!ELEMENT a (b, (c | d)*, e?)+>\n"
      "  <!ELEMENT b (#PCDATA)>\n"
      "  <!ELEMENT c (#PCDATA | d)*>\n"
      "  <!ELEMENT d EMPTY>\n"
      "  <!ELEMENT e ANY>\n"
      "  <!NOTATION gif SYSTEM 'gif.exe'>\n"
      "  <!NOTATION png PUBLIC 'png'>\n"
      "  <?pi in subset?>\n"
      "  <!-- comment in subset -->\n"
      "]><a t='  two  '>&e1;&e2;</a>");
  const TSvXMLDOMDocumentType* dt = doc->DocumentType();
  // The entity list keeps declaration order and includes parameter entities, which is why p is at
  // index 1 between e1 and e2.
  ASSERT_EQ(dt->Entities().size(), 3u);
  EXPECT_EQ(dt->Entities()[1]->Name, u"p");
  EXPECT_EQ(doc->GetEntityValue(u"e1"), u"value1");
  // The CR LF inside e2's literal is normalised to a single LF. GetEntityValue returns an empty
  // string for an undeclared name rather than failing.
  EXPECT_EQ(doc->GetEntityValue(u"e2"), u"caf\u00E9 line\nend");
  EXPECT_EQ(doc->GetEntityValue(u"none"), u"");
  // Only attributes with a default value are listed: of the eight declared, x ("dx"), t ('one')
  // and f (#FIXED 'fixed') qualify. The #IMPLIED and #REQUIRED ones add nothing.
  ASSERT_EQ(dt->AttributeDefaults().size(), 3u);
  EXPECT_EQ(dt->AttributeDefaults()[0]->ElementName(), u"a");
  EXPECT_EQ(dt->AttributeDefaults()[0]->AttributeName, u"x");
  EXPECT_EQ(dt->AttributeDefaults()[0]->Value, u"dx");
  EXPECT_EQ(dt->AttributeDefaults()[1]->AttributeName, u"t");
  EXPECT_EQ(dt->AttributeDefaults()[2]->Value, u"fixed");
  // IDREF and ENTITY types count as tokenized, while CDATA does not. This is what decides the
  // extra normalisation of t below.
  EXPECT_TRUE(dt->IsTokenized(u"a", u"r"));
  EXPECT_TRUE(dt->IsTokenized(u"a", u"en"));
  EXPECT_FALSE(dt->IsTokenized(u"a", u"x"));
  TSvXMLDOMElement* a = doc->DocumentElement();
  // Both entity expansions are concatenated in document order into the element's text.
  EXPECT_EQ(a->GetText(), u"value1caf\u00E9 line\nend");
  EXPECT_EQ(a->GetAttribute(u"t"), u"two");  // a tokenized type is normalized further
  EXPECT_FALSE(a->HasAttribute(u"x"));      // defaults are not added to the tree
}

TEST(DocumentType, EntityTextInsideAttributeValues) {
  // The newline inside the entity's replacement text becomes a space in the attribute value, so
  // "x\ny" reads as "x y".
  auto doc = Load("<!DOCTYPE a [<!ENTITY e 'x\ny'>]><a v='[&e;]'/>");
  EXPECT_EQ(doc->DocumentElement()->GetAttribute(u"v"), u"[x y]");
}

// Each case is compared with the exact reason text of the EXMLDOMSyntax error, so rewording any
// reader message breaks this table.
TEST(DocumentType, Errors) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"<!DOCTYPE><a/>", "TSvXMLDOMDocument: DTD parsing error"},
      {"<!DOCTYPE a SYSTEM><a/>", "quotes missed"},
      {"<!DOCTYPE a x><a/>", "TSvXMLDOMDocumentType: invalid DTD signature [1]"},
      {"<!DOCTYPE a [<!ENTITY e SYSTEM 'x'>]><a/>", "quotes missed"},
      {"<!DOCTYPE a [<!ENTITY 'x'>]><a/>", "TSvXMLDOMDocumentType: entity name expected"},
      {"<!DOCTYPE a [<!ENTITY e 'a&b'>]><a/>", "' missed"},
      {"<!DOCTYPE a [<!ENTITY e \"a<b\">]><a/>", "\" missed"},
      {"<!DOCTYPE a PUBLIC 'caf\xC3\xA9' 's'><a/>", "' missed"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>] ><a/>", "TSvXMLDOMDocumentType: invalid DTD node"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>", "TSvXMLDOMDocumentType: premature end of stream"},
      {"<!DOCTYPE a [%p;]><a/>", "TSvXMLDOMDocumentType: invalid DTD node"},
      {"<!DOCTYPE a [<!ATTLIST>]><a/>", "TSvXMLDOMDocumentType: element name missed"},
      {"<!DOCTYPE a [<!ATTLIST a 'x'>]><a/>", "TSvXMLDOMDocumentType: attribute name missed"},
      {"<!DOCTYPE a [<!ATTLIST a x IDX #IMPLIED>]><a/>", "TSvXMLDOMDocumentType: invalid tokenized type"},
      {"<!DOCTYPE a [<!ATTLIST a x NOTATION (|) #IMPLIED>]><a/>", "TSvXMLDOMDocumentType: name missed"},
      {"<!DOCTYPE a [<!ELEMENT (b)>]><a/>", "TSvXMLDOMDocumentType: element name omitted"},
      {"<!DOCTYPE a [<!ELEMENT a b>]><a/>", "TSvXMLDOMDocumentType: invalid element content model"},
      {"<!DOCTYPE a [<!ELEMENT a (b;c)>]><a/>", "TSvXMLDOMDocumentType: \"|\" or \",\" expected"},
      {"<!DOCTYPE a [<!ELEMENT a (b|c,d)>]><a/>", "got unexpected string instead of '|'"},
      {"<!DOCTYPE a [<!ELEMENT a (#PCDATA,b)*>]><a/>", "TSvXMLDOMDocumentType: '|' expected"},
      {"<!DOCTYPE a [<!ELEMENT a (#PCDATA|)*>]><a/>", "TSvXMLDOMDocumentType: name omitted"},
      {"<!DOCTYPE a [<!NOTATION>]><a/>", "TSvXMLDOMDocumentType: notation name expected"},
      {"<!DOCTYPE a [<!NOTATION n 'x'>]><a/>", "TSvXMLDOMDocumentType: external or public ID expected"},
  };
  // The offending bytes are streamed into the failure message so that a mismatch names its case.
  for (const auto& c : cases) EXPECT_EQ(Reason(LoadError<EXMLDOMSyntax>(c.bytes)), c.reason) << c.bytes;
}

TEST(DocumentType, ContentGroupsAreCappedAt256Levels) {
  // groups(n) wraps the name b in n opening and n closing parentheses; for example, groups(2)
  // gives "((b))".
  auto groups = [](int depth) {
    return "<!DOCTYPE a [<!ELEMENT a " + std::string(depth, '(') + "b" + std::string(depth, ')') + ">]><a/>";
  };
  // Exactly 256 levels load without error; one more level fails.
  EXPECT_EQ(LoadError(groups(256)), "");
  EXPECT_EQ(Reason(LoadError(groups(257))), "TSvXMLDOMDocumentType: nesting deeper than 256 levels");
  // Here 200000 unbalanced opening parentheses, with no closing and no end of subset, must stop on
  // the depth cap rather than run to a premature end of stream.
  EXPECT_EQ(Reason(LoadError("<!DOCTYPE a [<!ELEMENT a " + std::string(200000, '('))),
            "TSvXMLDOMDocumentType: nesting deeper than 256 levels");
}

TEST(DocumentType, CopyHoldsNameAndIdentifiersOnly) {
  // The copy drops the internal subset: name and system ID survive, but the entity list is empty.
  auto doc = Load("<!DOCTYPE a SYSTEM 'a.dtd' [<!ENTITY e 'v'>]><a/>");
  TSvXMLDOMNode* copy = doc->DocumentType()->CloneNode(true);
  auto* dt = static_cast<TSvXMLDOMDocumentType*>(copy);
  EXPECT_EQ(dt->Name(), u"a");
  EXPECT_EQ(dt->SystemId(), u"a.dtd");
  EXPECT_TRUE(dt->Entities().empty());
  // The copy is written with double quotes even though the source used single ones.
  EXPECT_EQ(test::N(dt->OuterXML()), "<!DOCTYPE a SYSTEM \"a.dtd\">");
}

}  // namespace
}  // namespace sv

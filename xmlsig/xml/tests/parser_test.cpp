/*
 * Checks how documents are read from bytes, strings and streams: encoding detection from byte
 * order marks, declarations and caller-supplied names; the XML declaration's fields; exact error
 * reasons and byte positions; what remains after a failed load; and the nodes built for text,
 * references, comments, CDATA, processing instructions, attributes and namespaces. It also covers
 * line-end normalization, the nesting and entity-expansion limits, reloading, and the byte span
 * each node records. LoadError gives an empty string when loading succeeds, and Reason takes the
 * part of a syntax message after its position prefix.
 */
#include <gtest/gtest.h>

#include "xmlsig/testsupport/xml_test_helpers.h"

namespace sv {
namespace {

using test::Load;
using test::LoadError;
using test::N;
using test::Reason;
using test::U;

// Writes each UTF-16 code unit low byte first, after the FF FE byte order mark when asked; '<'
// (0x003C) becomes 3C 00. A character outside the BMP arrives as two code units and is written as
// two.
std::string UTF16LE(const std::u16string& text, bool mark) {
  std::string out = mark ? std::string("\xFF\xFE") : std::string();
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// Like UTF16LE but high byte first, with FE FF as the mark; '<' becomes 00 3C.
std::string UTF16BE(const std::u16string& text, bool mark) {
  std::string out = mark ? std::string("\xFE\xFF") : std::string();
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c >> 8));
    out.push_back(static_cast<char>(c & 0xFF));
  }
  return out;
}

TEST(Parser, DeclarationAndEncodings) {
  struct Case {
    std::string what;
    std::string bytes;
    std::u16string callerName;
    std::u16string text;  // the root's text content
    std::u16string version;
    std::u16string encoding;
  };
  // Shared by the UTF-16 rows, which encode it with and without a mark in both byte orders.
  const std::u16string doc16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>é€</a>";
  // A declared encoding overrides both the caller's name and a UTF-8 mark: byte C3 read as
  // ISO-8859-1 is "Ã". Without a declaration Version and Encoding are empty; an empty caller name
  // means UTF-8; byte 80 under Windows-1252 is €; UTF-16 is recognised in both byte orders even
  // without a mark; and U+FEFF after the start stays as text.
  const Case cases[] = {
      {"utf-8 with mark and declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>é</a>",
       u"utf-8", u"é", u"1.0", u"UTF-8"},
      {"utf-8 without mark or declaration", "<a>é</a>", u"utf-8", u"é", u"", u""},
      {"declared iso-8859-1 wins over the caller's name",
       "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", u"utf-8", u"é", u"1.0", u"ISO-8859-1"},
      {"declared iso-8859-1 wins over the mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3</a>",
       u"utf-8", u"Ã", u"1.0", u"ISO-8859-1"},
      {"windows-1252 named by the caller", "<a>\x80</a>", u"Windows-1252", u"€", u"", u""},
      {"an empty name means utf-8", "<a>€</a>", u"", u"€", u"", u""},
      {"utf-16 le with mark", UTF16LE(doc16, true), u"utf-8", u"é€", u"1.0", u"UTF-16"},
      {"utf-16 be with mark keeps its byte order", UTF16BE(doc16, true), u"utf-8", u"é€", u"1.0", u"UTF-16"},
      {"utf-16 be without mark", UTF16BE(doc16, false), u"utf-8", u"é€", u"1.0", u"UTF-16"},
      {"utf-16 le without mark", UTF16LE(doc16, false), u"utf-8", u"é€", u"1.0", u"UTF-16"},
      {"utf-16 without declaration", UTF16LE(u"<a>é</a>", true), u"utf-8", u"é", u"", u""},
      {"a supplementary character", "<a>😀</a>", u"utf-8", u"😀", u"", u""},
      {"U+FEFF inside the text", "<a>\xEF\xBB\xBFx</a>", u"utf-8", u"\uFEFFx", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TSvXMLDOMDocument> doc;
    // ASSERT_NO_THROW ends the whole test at the first row that throws, so later rows are not run.
    ASSERT_NO_THROW(doc = Load(c.bytes, c.callerName));
    ASSERT_NE(doc->DocumentElement(), nullptr) << c.what;
    EXPECT_EQ(doc->DocumentElement()->GetText(), c.text) << c.what;
    EXPECT_EQ(doc->Version(), c.version) << c.what;
    EXPECT_EQ(doc->Encoding(), c.encoding) << c.what;
  }
}

TEST(Parser, Standalone) {
  // Both quote styles are accepted, and Unset is reported when there is no declaration.
  EXPECT_EQ(Load("<?xml version=\"1.0\" standalone=\"yes\"?><a/>")->Standalone(), XmlStandalone::Yes);
  EXPECT_EQ(Load("<?xml version=\"1.0\" standalone='no' ?><a/>")->Standalone(), XmlStandalone::No);
  EXPECT_EQ(Load("<a/>")->Standalone(), XmlStandalone::Unset);
}

TEST(Parser, LoadFromStringIgnoresTheDeclaredEncoding) {
  auto doc = TSvXMLDOMDocument::Create();
  // The string is already UTF-16, so neither the leading U+FEFF nor the declared ISO-8859-1
  // changes how € is read.
  doc->LoadFromString(u"\uFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>€</a>");
  EXPECT_EQ(doc->DocumentElement()->GetText(), u"€");
}

TEST(Parser, Errors) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  // Every row must throw EXMLDOMSyntax with exactly this reason. The declaration is refused after
  // leading spaces or inside an element; "&#X41;" with a capital X counts as empty; text or a
  // reference after or instead of the root is refused, though a second element is not; a reference
  // too large for any number is out of range; undeclared named entities are refused; and a DOCTYPE
  // inside an element is a plain parsing error.
  const Case cases[] = {
      {"  <?xml version=\"1.0\"?><a/>", "you can't use \"<?xml\" here"},
      {"<?xml version\"1.0\"?><a/>", "ParseStartUp: \"=\" expected"},
      {"<?xml version=1.0?><a/>", "ParseStartUp: quote expected"},
      {"<?xml version=\"1.0\" encoding=\"8bit\"?><a/>", "ParseStartUp: expected letter (A-Z,a-z)"},
      {"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", "\"yes\" or \"no\" expected"},
      {"<?xml version=\"1.0\" standalone='maybe'?><a/>", "'yes' or 'no' expected"},
      {"<?xml encoding=\"UTF-8\"?><a/>", "got unexpected string instead of 'version'"},
      {"<a><b></a></b>", "TSvXMLDOMElement: closing tag name mismatch: [b] vs [a]"},
      {"<a></a >x", "TSvXMLDOMDocument: element expected"},
      {"<a/>x", "TSvXMLDOMDocument: element expected"},
      {"<a/>xy", "TSvXMLDOMDocument: element expected"},
      {"<a></ >", "TSvXMLDOMElement: name expected"},
      {"<a></a x>", "TSvXMLDOMElement: \">\" expected"},
      {"<a x></a>", "TSvXMLDOMAttr: missing '='"},
      {"<a x=1></a>", "TSvXMLDOMAttr: quotes expected"},
      {"<a =\"1\"></a>", "TSvXMLDOMElement: name expected"},
      {"<a>&#;</a>", "TSvXMLDOMElement: entity is empty"},
      {"<a>&#X41;</a>", "TSvXMLDOMElement: entity is empty"},
      {"<a>&#x;</a>", "TSvXMLDOMElement: entity is empty"},
      {"<a>& b</a>", "TSvXMLDOMElement: entity name expected"},
      {"<a>&amp b</a>", "got unexpected string instead of ';'"},
      {"<a>&#0;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"<a>&#xD800;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"<a>&#x110000;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"<a>&#99999999999999999999;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"<a b='&#1;'/>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"<a>&nbsp;</a>", "TSvXMLDOMEntityReference: undeclared entity [nbsp]"},
      {"<a x='&foo;'/>", "TSvXMLDOMEntityReference: undeclared entity [foo]"},
      {"<a><!-- open", "TSvXMLDOMComment: comment is not closed"},
      {"<a><![CDATA[ open", "TSvXMLDOMCDATASection: CDATA section is not closed"},
      {"<a><?pi open", "TSvXMLDOMProcessingInstruction: processing instruction is not closed"},
      {"<!-- open", "TSvXMLDOMComment: comment is not closed"},
      {"<a>text", "TSvXMLDOMElement: element [a] is not closed"},
      {"<a><b>", "TSvXMLDOMElement: element [b] is not closed"},
      {"<a", "TSvXMLDOMElement: unexpected end of input in tag [a]"},
      {"<a x='1'", "TSvXMLDOMElement: unexpected end of input in tag [a]"},
      {"<a x='1", "TSvXMLDOMAttr: unexpected end of input in attribute value"},
      {"<a></a", "TSvXMLDOMElement: unexpected end of input in tag [/a]"},
      {"<a><?xml version='1.0'?></a>", "you can't use \"<?xml\" here"},
      {"<a>< b/></a>", "TSvXMLDOMDocument: parsing error"},
      {"<a><!DOCTYPE a></a>", "TSvXMLDOMDocument: parsing error"},
      {"< a/>", "TSvXMLDOMDocument: parsing error"},
      {"&amp;", "TSvXMLDOMDocument: element expected"},
      {"<a>x</a><!DOCTYPE a><!DOCTYPE a>", "TSvXMLDOMDocument: duplicate DTD"},
      {"<a><!x></a>", "TSvXMLDOMDocument: parsing error"},
  };
  for (const auto& c : cases) {
    const std::string message = LoadError<EXMLDOMSyntax>(c.bytes);
    EXPECT_EQ(Reason(message), c.reason) << c.bytes;
    // rfind from position 0 tests that the message starts with the prefix, whatever the reason.
    EXPECT_EQ(message.rfind("XML parse error at position ", 0), 0u) << c.bytes;
  }
}

TEST(Parser, ErrorPositionIsTheByteAfterTheCurrentCharacter) {
  // "<a>é</b>": the current character at the mismatch is the final ">" (byte 8).
  EXPECT_EQ(LoadError("<a>é</b>"),
            "XML parse error at position 9 (0x9): TSvXMLDOMElement: closing tag name mismatch: [a] vs [b]");
  // The same in UTF-16 with a mark: two bytes per character after the two of the mark.
  EXPECT_EQ(LoadError(UTF16LE(u"<a>é</b>", true)),
            "XML parse error at position 18 (0x12): TSvXMLDOMElement: closing tag name mismatch: [a] vs [b]");
  // 300 spaces put the x at byte 300, so the position is 301, shown as 0x12D.
  std::string big(300, ' ');
  EXPECT_EQ(LoadError(big + "x"), "XML parse error at position 301 (0x12D): TSvXMLDOMDocument: element expected");
}

TEST(Parser, EncodingErrors) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // These throw ESvXMLEncodingError, whose message has no position prefix: empty input and a lone
  // UTF-8 mark both end too soon, a truncated two-byte sequence at the end is an end of file, and
  // a 0xFF byte is an invalid character at the start or inside text.
  const Case cases[] = {
      {"", "TSvXMLCodec: unexpected end of file"},
      {"\xEF\xBB\xBF", "TSvXMLCodec: unexpected end of file"},
      {"<a>\xFF</a>", "Invalid char"},
      {"<a>\xC3", "TSvXMLCodec: unexpected end of file"},
      {"\xFF<a/>", "Invalid char"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError<ESvXMLEncodingError>(c.bytes), c.message) << c.bytes;
  // A syntax error before the bad bytes is reported first.
  EXPECT_EQ(Reason(LoadError("<a></b>\xFF")), "TSvXMLDOMElement: closing tag name mismatch: [a] vs [b]");
}

TEST(Parser, NodesReadBeforeAFailureStay) {
  auto doc = TSvXMLDOMDocument::Create();
  // The input ends inside b's text, so a and b are both still open when the load throws.
  EXPECT_THROW(doc->LoadFromBytes("<a><b>abc"), EXMLDOMSyntax);
  ASSERT_NE(doc->DocumentElement(), nullptr);
  TSvXMLDOMElement* b = doc->DocumentElement()->FirstChildElement();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetText(), u"abc");  // no character is dropped at the end
}

TEST(Parser, AFailedLoadKeepsNoHoldOnTheCallersStream) {
  // Long enough that writing it goes past the writer's block and on to a codec.
  const std::string text(70000, 'x');
  // The unclosed c makes the load fail only after all of b's 70000 characters have been read.
  const std::string bytes = "<a><b>" + text + "</b><c></a>";
  auto doc = TSvXMLDOMDocument::Create();
  {
    auto stream = std::make_unique<BytesViewStream>(bytes);  // freed before the document is used
    EXPECT_THROW(doc->LoadFromStream(*stream, u"utf-8"), EXMLDOMSyntax);
  }
  // A failed load leaves no codec attached, so nothing still refers to the destroyed stream.
  EXPECT_EQ(doc->Codec(), nullptr);
  TSvXMLDOMElement* a = doc->DocumentElement();
  ASSERT_NE(a, nullptr);
  // A node written without an output of its own has nowhere to go, as after
  // a load that succeeded (it once went into the caller's freed stream).
  EXPECT_EQ(test::ErrorOf<ESvXMLError>([&] { a->WriteNode(xcmNone); }), "TSvXMLParser: no output codec");
  // The unclosed c serializes as an empty element.
  EXPECT_EQ(N(a->OuterXML()), "<a><b>" + text + "</b><c/></a>");
}

TEST(Parser, ElementsTextAndReferences) {
  auto doc = Load("<r><e1></e1><e2/><t>one &amp; two</t><h>&#x41;&#65;</h></r>");
  TSvXMLDOMElement* r = doc->DocumentElement();
  EXPECT_FALSE(r->FindChildElement(u"e1")->HasChildNodes());
  EXPECT_FALSE(r->FindChildElement(u"e2")->HasChildNodes());
  TSvXMLDOMElement* t = r->FindChildElement(u"t");
  // The reference splits the text into three children: "one ", the reference and " two".
  ASSERT_EQ(t->ChildCount(), 3u);
  EXPECT_EQ(t->ChildAt(0)->RawValue(), u"one ");
  EXPECT_EQ(t->ChildAt(1)->NodeType(), XmlNodeType::EntityReference);
  // A reference node stores the entity name as its value and a single space as its node name.
  EXPECT_EQ(t->ChildAt(1)->RawValue(), u"amp");
  EXPECT_EQ(t->ChildAt(1)->NodeName(), u" ");
  EXPECT_EQ(t->ChildAt(2)->RawValue(), u" two");
  EXPECT_EQ(t->GetText(), u"one & two");
  TSvXMLDOMElement* h = r->FindChildElement(u"h");
  // A hexadecimal character reference is stored as its digits after "$", a decimal one as its
  // digits alone; GetText turns both into "A".
  EXPECT_EQ(h->ChildAt(0)->RawValue(), u"$41");
  EXPECT_EQ(h->ChildAt(1)->RawValue(), u"65");
  EXPECT_EQ(h->GetText(), u"AA");
}

TEST(Parser, CommentsCDATAAndProcessingInstructions) {
  // r holds a CDATA section, a comment, a processing instruction, the text "]]>" and a reference
  // for &gt;, in that order; the document holds the first PI, the first comment, r and the last
  // comment.
  auto doc = Load("<?pi top?><!--c1--><r><![CDATA[x]]]><!-- a -- b --><?target data?>]]>&gt;</r><!--end-->");
  ASSERT_EQ(doc->ChildCount(), 4u);
  EXPECT_EQ(doc->ChildAt(0)->NodeType(), XmlNodeType::ProcessingInstruction);
  EXPECT_EQ(doc->ChildAt(0)->RawValue(), u"pi top");
  EXPECT_EQ(doc->ChildAt(1)->RawValue(), u"c1");
  TSvXMLDOMElement* r = doc->DocumentElement();
  EXPECT_EQ(r->ChildAt(0)->NodeType(), XmlNodeType::CDATASection);
  // The section ends at the first "]]>", so of the three brackets one is content and two close it.
  EXPECT_EQ(r->ChildAt(0)->RawValue(), u"x]");
  // A "--" inside a comment is accepted.
  EXPECT_EQ(r->ChildAt(1)->RawValue(), u" a -- b ");
  // A processing instruction stores target and data joined by one space, with a single space as
  // node name.
  EXPECT_EQ(r->ChildAt(2)->RawValue(), u"target data");
  EXPECT_EQ(r->ChildAt(2)->NodeName(), u" ");
  EXPECT_EQ(r->ChildAt(3)->RawValue(), u"]]>");  // kept as content
  EXPECT_EQ(doc->ChildAt(3)->RawValue(), u"end");
}

TEST(Parser, XmlStylesheetIsAProcessingInstruction) {
  auto doc = Load("<?xml-stylesheet href='s.css'?><a/>");
  // A target that merely begins with "xml" is no declaration, so the version stays empty and the
  // instruction becomes the first child.
  EXPECT_EQ(doc->Version(), u"");
  ASSERT_EQ(doc->ChildCount(), 2u);
  EXPECT_EQ(doc->ChildAt(0)->RawValue(), u"xml-stylesheet href='s.css'");
}

TEST(Parser, AttributesRepeatedQuotedAndLenient) {
  auto doc = Load("<a x='1' y=\"2\" x='3' z='a<b'/>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // A repeated name keeps one attribute at the first position with the last value, so three
  // attributes remain and x reads "3".
  ASSERT_EQ(a->AttributeMap().Count(), 3u);
  EXPECT_EQ(a->AttributeMap().Item(0)->NodeName(), u"x");
  EXPECT_EQ(a->AttributeMap().Item(0)->GetNodeValue(), u"3");
  EXPECT_EQ(a->AttributeMap().Item(0)->QuoteChar(), u'\'');
  EXPECT_EQ(a->AttributeMap().Item(1)->QuoteChar(), u'"');
  // A "<" inside an attribute value is accepted as is.
  EXPECT_EQ(a->GetAttribute(u"z"), u"a<b");
  EXPECT_EQ(Load("<a/><b/>")->ChildCount(), 2u);  // several roots are accepted
}

TEST(Parser, LineEndsAreNormalizedEverywhere) {
  auto doc = Load("<a x='1\r\n2\r3\n4\t5' y='&#13;&#10;&#9;'>l1\r\nl2\rl3<![CDATA[c\r\nd]]><!--e\r\nf--></a>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  // In attribute values a CR LF pair, a lone CR, a LF and a tab each become one space, so
  // "1\r\n2\r3\n4\t5" reads "1 2 3 4 5".
  EXPECT_EQ(a->GetAttribute(u"x"), u"1 2 3 4 5");
  EXPECT_EQ(a->GetAttribute(u"y"), u"\r\n\t");  // character references are not normalized
  // In text, CDATA and comments a CR LF pair and a lone CR each become one LF.
  EXPECT_EQ(a->ChildAt(0)->RawValue(), u"l1\nl2\nl3");
  EXPECT_EQ(a->ChildAt(1)->RawValue(), u"c\nd");
  EXPECT_EQ(a->ChildAt(2)->RawValue(), u"e\nf");
}

TEST(Parser, WhitespaceTextIsKept) {
  auto doc = Load("<a>\n  <b/>\n</a>");
  // The children are "\n  ", b and "\n"; whitespace-only text is not dropped.
  EXPECT_EQ(doc->DocumentElement()->ChildCount(), 3u);
  EXPECT_EQ(doc->DocumentElement()->ChildAt(0)->RawValue(), u"\n  ");
}

TEST(Parser, NamespacesAreResolvedWhileReading) {
  auto doc = Load(
      "<r xmlns='urn:d' xmlns:p='urn:p' a='1' p:b='2' xml:lang='pt'>"
      "<p:c xmlns:p='urn:q'><d/></p:c><e xmlns=''/></r>");
  TSvXMLDOMElement* r = doc->DocumentElement();
  EXPECT_EQ(r->NamespaceURI(), u"urn:d");
  // The default namespace applies to elements only; an unprefixed attribute has none.
  EXPECT_EQ(r->GetAttributeNode(u"a")->NamespaceURI(), u"");  // unprefixed: no namespace
  EXPECT_EQ(r->GetAttributeNode(u"p:b")->NamespaceURI(), u"urn:p");
  // The xml prefix resolves to kXMLNamespaceURI without any declaration.
  EXPECT_EQ(r->GetAttributeNode(u"xml:lang")->NamespaceURI(), kXMLNamespaceURI);
  // The default declaration xmlns='urn:d' is stored under the name "xmlns:", with prefix "xmlns",
  // an empty local name and no namespace URI, so looking it up as "xmlns" finds nothing.
  TSvXMLDOMAttr* def = r->GetAttributeNode(u"xmlns:");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->Prefix(), u"xmlns");
  EXPECT_EQ(def->LocalName(), u"");
  EXPECT_EQ(def->NamespaceURI(), u"");
  EXPECT_EQ(r->GetAttributeNode(u"xmlns"), nullptr);
  TSvXMLDOMElement* c = r->FindChildElement(u"c");
  EXPECT_EQ(c->Prefix(), u"p");
  // The inner declaration of p overrides the outer one for c.
  EXPECT_EQ(c->NamespaceURI(), u"urn:q");
  EXPECT_EQ(c->FindChildElement(u"d")->NamespaceURI(), u"urn:d");
  // xmlns='' removes the default namespace for e.
  EXPECT_EQ(r->FindChildElement(u"e")->NamespaceURI(), u"");
}

TEST(Parser, NestingIsCappedAt256Levels) {
  // 256 levels load without error; a 257th level fails.
  EXPECT_EQ(LoadError(test::Nested(256, "e")), "");
  EXPECT_EQ(Reason(LoadError(test::Nested(257, "e"))), "TSvXMLDOMElement: nesting deeper than 256 levels");
  std::string open;
  for (int i = 0; i < 100000; ++i) open += "<a>";
  // 100000 unclosed tags report the depth limit rather than an unclosed element, since depth is
  // checked while reading, before the end of input is reached.
  EXPECT_EQ(Reason(LoadError(open)), "TSvXMLDOMElement: nesting deeper than 256 levels");
}

TEST(Parser, EntityExpansionIsCapped) {
  const std::string value(65536, 'v');
  std::string doc = "<!DOCTYPE a [<!ENTITY e \"" + value + "\">]><a>";
  for (int i = 0; i < 200; ++i) doc += "&e;";
  // 200 references to a 65536-character entity expand to 13107200 characters and still load.
  EXPECT_EQ(LoadError(doc + "</a>"), "");
  // The same string gets 200 more references, 400 in all and 26214400 characters, which exceeds
  // the limit.
  for (int i = 0; i < 200; ++i) doc += "&e;";
  EXPECT_EQ(Reason(LoadError(doc + "</a>")), "TSvXMLDOMDocument: entity expansion limit exceeded");
}

TEST(Parser, ALaterLoadReplacesEverything) {
  // The first load sets a document type, a version and an encoding, all of which the reload must
  // clear.
  auto doc = Load("<?xml version='1.0' encoding='utf-8'?><!DOCTYPE a><a/>");
  ASSERT_NE(doc->DocumentType(), nullptr);
  doc->LoadFromBytes("<b/>");
  EXPECT_EQ(doc->DocumentType(), nullptr);
  EXPECT_EQ(doc->Version(), u"");
  ASSERT_EQ(doc->ChildCount(), 1u);
  EXPECT_EQ(doc->DocumentElement()->NodeName(), u"b");
  doc->LoadFromBytes("<!DOCTYPE c><c/>");  // a second load with a declaration is no duplicate
  EXPECT_EQ(doc->DocumentType()->Name(), u"c");
}

TEST(Parser, SourcePositionsOfNodes) {
  auto doc = Load("<a>é<b x='1'/></a>");
  TSvXMLDOMElement* a = doc->DocumentElement();
  EXPECT_EQ(a->SourceStart(), 0);
  // Positions and lengths are in bytes: "<a>" is 3, "é" 2, "<b x='1'/>" 10 and "</a>" 4, so a
  // spans 19 bytes and b starts at byte 5.
  EXPECT_EQ(a->SourceLength(), 19);
  EXPECT_EQ(a->ChildAt(0)->SourceStart(), 3);
  EXPECT_EQ(a->ChildAt(0)->SourceLength(), 2);
  EXPECT_EQ(a->ChildAt(1)->SourceStart(), 5);
  EXPECT_EQ(a->ChildAt(1)->SourceLength(), 10);
}

// Characters of two, three and four bytes among ASCII: every node's bytes
// are where the text has them, and text unloaded after a failed load reads
// back from them.
TEST(Parser, SourcePositionsAmongWideCharacters) {
  const std::string text = "<a>é<b x='€'/>😀<c>ü€</c>\n  <d>x😀y</d></a>";
  auto doc = Load(text);
  TSvXMLDOMElement* a = doc->DocumentElement();
  const auto at = [&](std::string_view piece) { return static_cast<std::int64_t>(text.find(piece)); };
  EXPECT_EQ(a->SourceStart(), 0);
  EXPECT_EQ(a->SourceLength(), static_cast<std::int64_t>(text.size()));
  const TSvXMLDOMNode* e = a->FirstChild();
  EXPECT_EQ(e->SourceStart(), at("é"));
  // é takes two bytes in UTF-8.
  EXPECT_EQ(e->SourceLength(), 2);
  const TSvXMLDOMNode* b = e->NextSibling();
  EXPECT_EQ(b->SourceStart(), at("<b"));
  EXPECT_EQ(b->SourceLength(), at("😀") - at("<b"));
  const TSvXMLDOMNode* face = b->NextSibling();
  EXPECT_EQ(face->SourceStart(), at("😀"));
  // The emoji takes four bytes.
  EXPECT_EQ(face->SourceLength(), 4);
  const TSvXMLDOMNode* c = face->NextSibling();
  EXPECT_EQ(c->SourceStart(), at("<c>"));
  EXPECT_EQ(c->SourceLength(), at("\n") - at("<c>"));
  EXPECT_EQ(c->FirstChild()->SourceStart(), at("ü"));
  // ü is two bytes and € three, five in all.
  EXPECT_EQ(c->FirstChild()->SourceLength(), 5);
  // Two NextSibling steps skip the "\n  " text after c.
  const TSvXMLDOMNode* d = c->NextSibling()->NextSibling();
  EXPECT_EQ(d->SourceStart(), at("<d>"));
  EXPECT_EQ(d->FirstChild()->SourceStart(), at("x😀"));
  // x, the four-byte emoji and y make six bytes.
  EXPECT_EQ(d->FirstChild()->SourceLength(), 6);

  auto failed = TSvXMLDOMDocument::Create();
  // Dropping the final "</a>" and adding "<e>" leaves elements open at the end, so the load throws
  // after everything before that point has been built.
  EXPECT_THROW(failed->LoadFromBytes(text.substr(0, text.size() - 4) + "<e>"), EXMLDOMSyntax);
  failed->DocumentElement()->Unload(xloText);
  TSvXMLDOMNode* f = failed->DocumentElement()->FirstChild();
  EXPECT_EQ(N(f->GetXML(xcmNone)), "é");
  TSvXMLDOMElement* g = failed->DocumentElement()->FindChildElement(u"d");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(N(g->FirstChild()->GetXML(xcmNone)), "x😀y");
  EXPECT_EQ(N(failed->DocumentElement()->FindChildElement(u"c")->GetText()), "ü€");
}

}  // namespace
}  // namespace sv

// Malformed input against libxml2. Four tables:
//   - what xmllint rejects, we reject too (with our reason), strictly or not;
//   - our deliberate leniencies: xmllint rejects, we load; what we load
//     writes back and reloads to the same document; a strict load refuses it;
//   - what xmllint and a plain load both take, and a strict load refuses
//     (namespace errors, which xmllint reports and reads on; any document
//     type declaration);
//   - where we are stricter than xmllint: it loads, we reject.
// Every row checks the peer's side as well, so the tables stay true.
#include <gtest/gtest.h>

#include <string>

#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/tests/transcode.h"
#include "xmlsig/xml/tests/xmllint_peer.h"

namespace sv {
namespace {

using namespace std::string_literals;
using test::Repeat;

// One malformed input and the exact reason a plain load gives for it. The first and last tables
// use this row type, and note is compared word for word with OurReason.
struct Row {
  const char* name;
  std::string input;
  std::string note;  // our reason to reject, or why we accept
};

// Builds depth opening tags followed by as many closing tags, e.g. Nested(2) is "<a><a></a></a>".
// Nested(300) passes both our 256-level cap and libxml2's; Nested(257) passes only ours.
std::string Nested(int depth) { return Repeat("<a>", depth) + Repeat("</a>", depth); }
// An input a plain load accepts and a strict load refuses. Only strict is checked against the
// code, and it is compared exactly with StrictReason; note is never compared and serves as the
// row's explanation.
struct Leniency {
  const char* name;
  std::string input;
  std::string note;    // why a plain load accepts it
  std::string strict;  // the reason a strict load gives
};

// Prepends FF FE, the UTF-16LE byte-order mark, to the transcoded text, so the loader finds the
// encoding from the first two bytes. The result of test::Transcode is dereferenced as it stands.
std::string UTF16LE(const std::string& utf8) { return "\xFF\xFE"s + *test::Transcode(utf8, "UTF-16LE"); }

// Every test in this fixture compares our loader with xmllint as the peer.
class Rejection : public ::testing::Test {
protected:
  void SetUp() override {
    // Skipping in SetUp stops the test body from running, so on a machine without xmllint these
    // tests show as skipped, not failed.
    if (!test::XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed";
  }
  // Our message without the position prefix of a parse error.
  static std::string OurReason(const std::string& input) { return test::Reason(test::LoadError(input)); }
  static std::string StrictReason(const std::string& input) {
    return test::Reason(test::ErrorOf<ESvError>([&] {
      auto doc = TSvXMLDOMDocument::Create();
      // The read mode is set on the fresh document before LoadFromBytes, so it governs that load.
      doc->SetReadMode(XmlReadMode::Strict);
      doc->LoadFromBytes(input, u"utf-8");
    }));
  }
  // A plain load reads it, and what it writes back reads back the same.
  static void ExpectLenientRead(const std::string& input) {
    // Holds the first load; it stays null if the load throws.
    std::unique_ptr<TSvXMLDOMDocument> doc;
    // On failure the plain loader's reason is printed. The ASSERT returns from this helper only,
    // and the calling test goes on to its next check.
    ASSERT_NO_THROW(doc = test::Load(input)) << test::LoadError(input);
    // These bytes come from the leniently read document, not the input, so normalised output is
    // allowed (a repeated attribute, for instance, is written once).
    const std::string written = doc->SaveToBytes();
    std::unique_ptr<TSvXMLDOMDocument> again;
    ASSERT_NO_THROW(again = test::Load(written)) << test::LoadError(written);
    // Saving the reloaded document must give the same bytes again, so whatever a leniency lets in
    // writes out as a document that reads back unchanged.
    EXPECT_EQ(again->SaveToBytes(), written);
  }
};

// Each row is malformed for both parsers; only the plain load's reason is pinned down.
TEST_F(Rejection, WhatXmllintRejectsWeRejectToo) {
  // Rows are grouped by kind of fault. Some reasons are bare fragments such as "Invalid char" or
  // "\" missed", because test::Reason strips only the position prefix and those errors carry no
  // class name.
  const Row rows[] = {
      // Structure.
      {"mismatched end tag", "<a><b></a>", "TSvXMLDOMElement: closing tag name mismatch: [b] vs [a]"},
      {"end tag of another element", "<a></b>", "TSvXMLDOMElement: closing tag name mismatch: [a] vs [b]"},
      {"unclosed element", "<a>", "TSvXMLDOMElement: element [a] is not closed"},
      {"unclosed after a child", "<a><b/>text", "TSvXMLDOMElement: element [a] is not closed"},
      {"end tag alone", "</a>", "TSvXMLDOMDocument: parsing error"},
      {"one end tag too many", "<a></a></a>", "TSvXMLDOMDocument: parsing error"},
      {"text after the root", "<a/>x", "TSvXMLDOMDocument: element expected"},
      {"text before the root", "x<a/>", "TSvXMLDOMDocument: element expected"},
      {"lone < after the root", "<a/><", "TSvXMLDOMDocument: parsing error"},
      {"lone < in content", "<a><</a>", "TSvXMLDOMDocument: parsing error"},
      {"space after <", "< a/>", "TSvXMLDOMDocument: parsing error"},
      {"space after </", "<a></ a>", "TSvXMLDOMElement: name expected"},
      {"space inside />", "<a x='1' / >", "TSvXMLDOMElement: name expected"},
      {"CDATA at the top level", "<![CDATA[x]]><a/>", "TSvXMLDOMDocument: parsing error"},
      {"CDATA keyword in lower case", "<a><![cdata[x]]></a>", "TSvXMLDOMDocument: parsing error"},
      {"DOCTYPE keyword in lower case", "<!doctype a><a/>", "TSvXMLDOMDocument: parsing error"},
      {"nesting deeper than both limits", Nested(300), "TSvXMLDOMElement: nesting deeper than 256 levels"},
      // Unterminated constructs.
      {"unterminated comment", "<a><!-- x</a>", "TSvXMLDOMComment: comment is not closed"},
      {"unterminated comment after the root", "<a/><!-- x", "TSvXMLDOMComment: comment is not closed"},
      {"unterminated CDATA", "<a><![CDATA[x</a>", "TSvXMLDOMCDATASection: CDATA section is not closed"},
      {"unterminated PI", "<a><?p</a>", "TSvXMLDOMProcessingInstruction: processing instruction is not closed"},
      {"unterminated PI after the root", "<a/><?p", "TSvXMLDOMProcessingInstruction: processing instruction is not closed"},
      {"unterminated attribute value", "<a x=\"1>", "TSvXMLDOMAttr: unexpected end of input in attribute value"},
      {"unterminated start tag", "<a x=\"1\"", "TSvXMLDOMElement: unexpected end of input in tag [a]"},
      {"unterminated end tag", "<a></a", "TSvXMLDOMElement: unexpected end of input in tag [/a]"},
      {"unterminated internal subset", "<!DOCTYPE a [<!ELEMENT a ANY>", "TSvXMLDOMDocumentType: premature end of stream"},
      // Attributes.
      {"unquoted value", "<a b=c/>", "TSvXMLDOMAttr: quotes expected"},
      {"attribute without value", "<a b/>", "TSvXMLDOMAttr: missing '='"},
      {"attribute without equals sign", "<a b \"1\"/>", "TSvXMLDOMAttr: missing '='"},
      // References.
      {"undeclared entity", "<a>&undeclared;</a>", "TSvXMLDOMEntityReference: undeclared entity [undeclared]"},
      {"undeclared entity in an attribute", "<a b=\"&x;\"/>", "TSvXMLDOMEntityReference: undeclared entity [x]"},
      {"bare ampersand", "<a>& b</a>", "TSvXMLDOMElement: entity name expected"},
      {"reference without semicolon", "<a>&amp</a>", "got unexpected string instead of ';'"},
      {"character reference without semicolon", "<a>&#x41</a>", "got unexpected string instead of ';'"},
      {"character reference without digits", "<a>&#x;</a>", "TSvXMLDOMElement: entity is empty"},
      {"decimal reference without digits", "<a>&#;</a>", "TSvXMLDOMElement: entity is empty"},
      {"hexadecimal reference with a capital X", "<a>&#X41;</a>", "TSvXMLDOMElement: entity is empty"},
      {"reference to character 0", "<a>&#0;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"reference to a surrogate", "<a>&#xD800;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"reference to U+FFFE", "<a>&#xFFFE;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"reference beyond U+10FFFF", "<a>&#x110000;</a>", "TSvXMLDOMEntityReference: character reference out of range"},
      {"reference with twenty digits", "<a>&#99999999999999999999;</a>",
       "TSvXMLDOMEntityReference: character reference out of range"},
      {"parameter-entity reference in the subset", "<!DOCTYPE a [<!ENTITY % p \"x\"> %p;]><a/>",
       "TSvXMLDOMDocumentType: invalid DTD node"},
      {"entity used before its declaration", "<!DOCTYPE a [<!ATTLIST a b CDATA \"&e;\"><!ENTITY e \"v\">]><a/>",
       "\" missed"},
      // Declarations.
      {"second XML declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>", "you can't use \"<?xml\" here"},
      {"declaration after spaces", "  <?xml version=\"1.0\"?><a/>", "you can't use \"<?xml\" here"},
      {"declaration inside an element", "<a><?xml version=\"1.0\"?></a>", "you can't use \"<?xml\" here"},
      {"declaration without version", "<?xml encoding=\"UTF-8\"?><a/>", "got unexpected string instead of 'version'"},
      {"mismatched quotes in the declaration", "<?xml version='1.0\"?><a/>", "got unexpected string instead of '''"},
      {"standalone neither yes nor no", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", "\"yes\" or \"no\" expected"},
      {"encoding name starting with a digit", "<?xml version=\"1.0\" encoding=\"8bit\"?><a/>",
       "ParseStartUp: expected letter (A-Z,a-z)"},
      {"UTF-16 declared in UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
       "got unexpected string instead of '?>'"},
      {"second document type declaration", "<!DOCTYPE a><!DOCTYPE a><a/>", "TSvXMLDOMDocument: duplicate DTD"},
      {"document type declaration without name", "<!DOCTYPE><a/>", "TSvXMLDOMDocument: DTD parsing error"},
      {"mixed content without the star", "<!DOCTYPE a [<!ELEMENT a (#PCDATA|b)>]><a/>",
       "TSvXMLDOMDocumentType: '|' expected"},
      // Characters and encodings.
      {"empty input", "", "TSvXMLCodec: unexpected end of file"},
      {"white space only", "  \n ", "TSvXMLDOMDocument: element expected"},
      {"an empty version and nothing else", "<?xml version=\"\"?>", "TSvXMLDOMDocument: element expected"},
      {"only a byte-order mark", "\xEF\xBB\xBF", "TSvXMLCodec: unexpected end of file"},
      {"character 0 in text", "<a>\0</a>"s, "TSvXMLDOMDocument: element expected"},
      {"U+FFFE in text", "<a>\xEF\xBF\xBE</a>", "TSvXMLDOMDocument: element expected"},
      {"byte that UTF-8 never uses", "<a>\xFF</a>", "Invalid char"},
      {"UTF-8 sequence cut by the end tag", "<a>\xC3</a>", "Invalid char"},
      {"UTF-8 sequence cut by the end of the input", "<a/>\xC3", "TSvXMLCodec: unexpected end of file"},
      {"overlong UTF-8", "<a>\xC0\xAF</a>", "Invalid char"},
      {"surrogate encoded in UTF-8", "<a>\xED\xA0\x80</a>", "Invalid char"},
      {"ISO-8859-1 byte read as UTF-8", "<a>\xE9</a>", "Invalid char"},
      {"lone low surrogate in UTF-16", "\xFE\xFF\x00<\x00" "a\x00>\xDC\x00\x00<\x00/\x00" "a\x00>"s, "Invalid char"},
      {"high surrogate at the end of UTF-16", "\xFF\xFE<\x00" "a\x00>\x00\x00\xD8"s, "TSvXMLCodec: unexpected end of file"},
  };
  // Each row is checked three ways: the peer rejects it, the plain load gives the expected reason,
  // and the strict load fails with some reason.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Checking the peer keeps the table honest: if xmllint ever loads a row, this fails instead of
    // the table silently going stale.
    EXPECT_FALSE(test::XmllintAccepts(row.input)) << "xmllint loads it";
    EXPECT_EQ(OurReason(row.input), row.note);
    // Strict mode only has to refuse these; its wording is not fixed here, since strict checks may
    // trip before the plain loader's reason does.
    EXPECT_NE(StrictReason(row.input), "");
  }
}

// Inputs xmllint rejects and a plain load reads on purpose. Each one must survive a
// write-and-reload round trip, and the strict load must name its own reason.
TEST_F(Rejection, OurLeniencies) {
  // The strict reasons show that several leniencies are refused in strict mode for a different
  // cause. Every row with a document type declaration fails on the declaration itself, not on the
  // leniency it contains.
  const Leniency rows[] = {
      {"several root elements", "<a/><b/>", "a batch of top-level elements is one document",
       "TSvXMLDOMDocument: a second root element"},
      {"no element at all", "<?xml version=\"1.0\"?><!-- c --><?pi?>", "the document node reads any top-level nodes",
       "TSvXMLDOMDocument: no root element"},
      {"document type declaration after the root", "<a/><!DOCTYPE a>", "read wherever it stands",
       "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"repeated attribute", "<a x=\"1\" x=\"2\"/>", "the second value replaces the first in its place",
       "TSvXMLDOMElement: repeated attribute [x]"},
      {"< in an attribute value", "<a x=\"<\"/>", "attribute values end only at their quote",
       "TSvXMLDOMAttr: '<' in attribute value"},
      {"no space between attributes", "<a x='1'y='2'/>", "attributes are read one after another",
       "TSvXMLDOMElement: space expected before an attribute"},
      {"]]> in text", "<a>]]></a>", "text ends only at < and &", "TSvXMLDOMText: ']]>' in text"},
      {"-- inside a comment", "<a><!-- a -- b --></a>", "comments end at the first -->",
       "TSvXMLDOMComment: '--' in comment"},
      {"comment ending in --->", "<a><!-- a ---></a>", "as above", "TSvXMLDOMComment: '--' in comment"},
      {"name starting with a digit", "<1a/>", "names start with Letter, Digit, CombiningChar, Extender, _ or :",
       "TSvXMLDOMDocument: parsing error"},
      {"attribute name starting with a digit", "<a 1x='1'/>", "as above", "TSvXMLDOMElement: name expected"},
      {"processing instruction without target", "<a><? x?></a>", "the content between <? and ?> is kept whole",
       "TSvXMLDOMProcessingInstruction: target expected"},
      {"reserved target in capitals", "<a><?XML x?></a>", "only <?xml followed by a space is the declaration",
       "TSvXMLDOMProcessingInstruction: reserved target [XML]"},
      {"raw control character in text", "<a>\x01</a>", "characters are not checked against the Char production",
       "TSvXMLParser: character U+0001 is not allowed in XML"},
      {"raw control characters in an attribute", "<a b=\"\x01\0\"/>"s, "as above",
       "TSvXMLParser: character U+0001 is not allowed in XML"},
      {"U+FFFF in text", "<a>\xEF\xBF\xBF</a>", "as above", "TSvXMLParser: character U+FFFF is not allowed in XML"},
      {"version other than 1.x", "<?xml version=\"2.0\"?><a/>", "the version is read, not judged",
       "ParseStartUp: unsupported version [2.0]"},
      {"version with letters", "<?xml version=\"1.x\"?><a/>", "as above", "ParseStartUp: unsupported version [1.x]"},
      {"no space before encoding", "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>",
       "spaces between the parts are optional", "ParseStartUp: space expected before \"encoding\""},
      {"unknown encoding name", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><a>\xE9</a>",
       "a name no converter bears reads as ISO-8859-1", "ParseStartUp: unknown encoding [x-unknown]"},
      {"windows-1252 bytes without a character", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x81\x8D\x8F\x90\x9D</a>",
       "the five undefined bytes read as the C1 controls of the same value",
       "TSvXMLParser: byte 0x81 is no character in windows-1252"},
      {"attribute declaration without a default", "<!DOCTYPE a [<!ATTLIST a x CDATA>]><a/>",
       "the default is optional", "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"attribute declaration with #FIXED alone", "<!DOCTYPE a [<!ATTLIST a x CDATA #FIXED >]><a/>", "as above",
       "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"declaration keyword and name run together", "<!DOCTYPE a [<!ELEMENTa ANY>]><a/>",
       "spaces in declarations are optional", "TSvXMLDOMDocument: a document type declaration is not allowed"},
  };
  // Order matters: the peer check comes first, so a row that xmllint starts to accept is reported
  // as no longer a leniency before the round trip is judged.
  for (const Leniency& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(test::XmllintAccepts(row.input)) << "xmllint loads it: no longer a leniency";
    ExpectLenientRead(row.input);
    // The strict reason is compared exactly, so a change in which strict check fires first shows
    // up here.
    EXPECT_EQ(StrictReason(row.input), row.strict);
  }
}

// What xmllint reads on after reporting it (its namespace errors and what it
// lets pass), and a plain load reads too; a strict load refuses it, since a
// verifier may resolve such a document differently (one that reads the
// internal subset sees its entities and default attributes, one that does
// not sees neither).
TEST_F(Rejection, WhatAStrictLoadAloneRefuses) {
  // Here xmllint must accept. It reports namespace errors yet still loads, and it takes document
  // type declarations that the strict load refuses outright.
  const Leniency rows[] = {
      {"undeclared element prefix", "<p:a/>", "prefixes are resolved, not required",
       "TSvXMLDOMElement: undeclared prefix [p]"},
      {"undeclared attribute prefix", "<a p:x=\"1\"/>", "as above", "TSvXMLDOMElement: undeclared prefix [p]"},
      {"element name ending in a colon", "<a: />", "a name may hold colons anywhere",
       "TSvXMLDOMElement: invalid qualified name [a:]"},
      {"element name starting with a colon", "<:a/>", "as above", "TSvXMLDOMElement: invalid qualified name [:a]"},
      {"two colons in a name", "<a:b:c xmlns:a=\"u\"/>", "as above",
       "TSvXMLDOMElement: invalid qualified name [a:b:c]"},
      {"attribute name starting with a colon", "<a :x=\"1\"/>", "as above",
       "TSvXMLDOMAttr: invalid qualified name [:x]"},
      {"prefix bound to no namespace", "<a xmlns:p=\"\"/>", "declarations are plain attributes",
       "TSvXMLDOMElement: the prefix [p] is bound to no namespace"},
      {"xml bound elsewhere", "<a xmlns:xml=\"urn:x\"/>", "as above",
       "TSvXMLDOMElement: the prefix xml and its namespace belong together"},
      {"xmlns declared", "<a xmlns:xmlns=\"urn:x\"/>", "as above", "TSvXMLDOMElement: the prefix xmlns cannot be declared"},
      {"one attribute under two prefixes", "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>",
       "attributes are told apart by their qualified names", "TSvXMLDOMElement: repeated attribute [x] in namespace [u]"},
      {"processing instruction target with a colon", "<a><?p:q x?></a>", "the content is kept whole",
       "TSvXMLDOMProcessingInstruction: target expected"},
      {"no space before standalone", "<?xml version=\"1.0\" encoding=\"UTF-8\"standalone=\"yes\"?><a/>",
       "spaces between the parts are optional", "ParseStartUp: space expected before \"standalone\""},
      {"a bare document type declaration", "<!DOCTYPE a><a/>", "the declaration is read and kept", "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"an external identifier", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", "the identifier is kept, never fetched", "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"an entity of the internal subset", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
       "the reference is kept and expands in canonical form", "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"a default attribute of the internal subset", "<!DOCTYPE a [<!ATTLIST a x CDATA \"1\">]><a/>",
       "the default is added in canonical form", "TSvXMLDOMDocument: a document type declaration is not allowed"},
      {"byte-order mark of UTF-8 and a declaration of ISO-8859-1",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA9</a>",  // bytes an ISO-8859-1 reading would take apart
       "the declared encoding wins from the next character on",
       "ParseStartUp: encoding [ISO-8859-1] differs from the byte-order mark"},
  };
  // Mirrors the leniency loop except for the peer's verdict. A row that xmllint starts to reject
  // belongs in the previous table.
  for (const Leniency& row : rows) {
    SCOPED_TRACE(row.name);
    // How xmllint's reported-but-continued namespace errors count is left to test::XmllintAccepts;
    // every row here must count as accepted.
    EXPECT_TRUE(test::XmllintAccepts(row.input)) << "xmllint rejects it: belongs to the leniencies";
    ExpectLenientRead(row.input);
    EXPECT_EQ(StrictReason(row.input), row.strict);
  }
}

// A character XML does not allow is found wherever it stands in a long run
// of text (the check passes over plain runs many units at a time): every
// offset over three such runs, beside allowed characters of every kind
// (line ends, tabs, letters beyond ASCII, a surrogate pair).
TEST_F(Rejection, ADisallowedCharacterIsFoundAtEveryOffset) {
  // name labels the trace, bytes is the UTF-8 form inserted into the text, and code is the four
  // hex digits expected in the message.
  struct Bad {
    const char* name;
    std::string bytes;
    const char* code;
  };
  // Two C0 controls from either end of that range, plus U+FFFF, which is outside the Char
  // production although UTF-8 can encode it.
  const Bad bads[] = {{"U+0001", "\x01", "0001"}, {"U+FFFF", "\xEF\xBF\xBF", "FFFF"}, {"U+001F", "\x1F", "001F"}};
  // Fifty one-byte units, long enough that a check passing over several units at a time crosses
  // many block boundaries.
  const std::string plain = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";  // 50 units
  // Mixes a tab, a line feed and a carriage return (all allowed controls), two-byte sequences, and
  // a four-byte sequence that becomes a surrogate pair in UTF-16 units. None of these may trip the
  // check.
  const std::string mixed = "ab\tc\nd\re\xC3\xA7\xC3\xA3o \xF0\x9F\x98\x80 fghijklmnopqrstuvwxyz0123456789ABCDEFGH";
  for (const std::string& text : {plain, mixed}) {
    const std::string whole = "<a>" + text + "</a>";
    // Baseline: the unchanged text loads strictly, so any error below can only come from the
    // inserted bytes.
    EXPECT_EQ(StrictReason(whole), "");
    for (const Bad& bad : bads) {
      // at runs up to text.size() inclusive, so the last insertion lands right before "</a>".
      for (std::size_t at = 0; at <= text.size(); ++at) {
        // Only between whole characters.
        if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        SCOPED_TRACE(std::string(bad.name) + " at " + std::to_string(at));
        std::string input = whole;
        // The 3 is the length of "<a>", so at counts from the first byte of the text.
        input.insert(3 + at, bad.bytes);
        const std::string message = test::ErrorOf<ESvError>([&] {
          auto doc = TSvXMLDOMDocument::Create();
          doc->SetReadMode(XmlReadMode::Strict);
          doc->LoadFromBytes(input, u"utf-8");
        });
        // The message must name the inserted character, not a neighbouring one, at every offset.
        EXPECT_EQ(test::Reason(message), std::string("TSvXMLParser: character U+") + bad.code + " is not allowed in XML");
        // xmllint is asked once per character and text, at offset 0, rather than at every offset.
        // That keeps peer runs few while still confirming that the peer refuses the character too.
        if (at == 0) {
          EXPECT_FALSE(test::XmllintAccepts(input));
        }
      }
    }
  }
}

// Inputs xmllint loads that we refuse. Each needs the plain load's exact reason and some strict
// refusal.
TEST_F(Rejection, WhereWeAreStricter) {
  // The nesting row is the one case just past our cap: 257 levels pass xmllint, while Nested(300)
  // in the first table fails both.
  const Row rows[] = {
      {"nesting of 257 levels", Nested(257), "TSvXMLDOMElement: nesting deeper than 256 levels"},
      {"character reference in an entity value", "<!DOCTYPE a [<!ENTITY e \"a&#65;b\">]><a>&e;</a>", "\" missed"},
      {"entity reference in an entity value", "<!DOCTYPE a [<!ENTITY f \"x\"><!ENTITY e \"a&f;b\">]><a>&e;</a>",
       "\" missed"},
      {"markup in an entity value", "<!DOCTYPE a [<!ENTITY e \"<b/>\">]><a>&e;</a>", "\" missed"},
      {"redeclared predefined entity", "<!DOCTYPE a [<!ENTITY lt \"&#38;#60;\">]><a>&lt;</a>", "\" missed"},
      {"reference in an attribute default", "<!DOCTYPE a [<!ATTLIST a b CDATA \"x&amp;y\">]><a/>", "\" missed"},
      {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"e.txt\">]><a/>", "quotes missed"},
      {"space between ] and > of the subset", "<!DOCTYPE a [<!ELEMENT a ANY>] ><a/>",
       "TSvXMLDOMDocumentType: invalid DTD node"},
      {"UTF-16 with a trailing odd byte", "\xFF\xFE<\x00" "a\x00/\x00>\x00x"s, "TSvXMLCodec: unexpected end of file"},
      {"UTF-16 document declaring UTF-8", UTF16LE("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"),
       "TSvXMLDOMDocument: element expected"},
  };
  // Why: nesting is capped at 256 levels (libxml2 allows one more); entity values and
  // attribute defaults are plain text (no references, no markup, nothing external), so
  // expanding them can never build structure or reach outside the document; a UTF-16
  // stream must hold whole units; a declared encoding takes over from the next character.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // If xmllint also rejects a row, it belongs in the first table, and the failure message says
    // so.
    EXPECT_TRUE(test::XmllintAccepts(row.input)) << "xmllint rejects it as well";
    EXPECT_EQ(OurReason(row.input), row.note);
    // As in the first table, only the fact of a strict refusal is checked, not its wording.
    EXPECT_NE(StrictReason(row.input), "");
  }
}

}  // namespace
}  // namespace sv

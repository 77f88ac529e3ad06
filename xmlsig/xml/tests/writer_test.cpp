/*
 * Exercises the writer through SaveToBytes, GetXML, OuterXML, Save and SaveToFile, mostly by
 * loading text, writing it, comparing bytes exactly and loading the result again. Values set
 * through the tree are escaped or refused, while text read from input is written as read.
 * Canonical forms, added namespace declarations and file replacement close the set.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "xmlsig/testsupport/xml_test_helpers.h"

namespace sv {
namespace {

using test::ErrorOf;
using test::Load;
using test::N;
using test::ReadFile;
using test::Save;

TEST(Writer, SavedUTF8StartsWithTheMarkAndALowerCaseDeclaration) {
  // The line feeds between top-level nodes are not written back, and the declaration names the
  // encoding asked for, in lower case.
  auto doc = Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<a>x</a>\n");
  EXPECT_EQ(doc->SaveToBytes(xcmNone, u"utf-8"),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><a>x</a>");
  // GetXML returns UTF-16 text, so its declaration says utf-16.
  EXPECT_EQ(N(doc->GetXML(xcmNone)), "<?xml version=\"1.0\" encoding=\"utf-16\"?><!-- c --><a>x</a>");
  EXPECT_EQ(doc->SaveToBytes(xcmNone, u""), doc->SaveToBytes(xcmNone, u"utf-8"));
  EXPECT_EQ(doc->SaveToBytes(xcmNone, u"utf-8", ByteOrderMark::Omit),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><a>x</a>");
}

TEST(Writer, DocumentWithoutDeclarationIsWrittenWithoutOne) {
  auto doc = Load("<a/>");
  // Save writes no byte order mark, and a declaration appears only once a version is set.
  EXPECT_EQ(Save(*doc), "<a/>");
  doc->SetVersion(u"1.0");
  doc->SetStandalone(XmlStandalone::Yes);
  EXPECT_EQ(Save(*doc), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>");
}

TEST(Writer, OtherEncodings) {
  auto doc = Load("<a>é€😀</a>");
  doc->SetVersion(u"1.0");
  // € and the emoji have no Latin-1 byte, so each becomes one '?', the emoji's surrogate pair
  // included; the literal is split so the two '?' and the '<' cannot form a trigraph.
  EXPECT_EQ(doc->SaveToBytes(xcmNone, u"iso-8859-1", ByteOrderMark::Omit),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\xE9?" "?</a>");
  // Windows-1252 has € at 0x80, and no mark is written for it even without Omit.
  EXPECT_EQ(doc->SaveToBytes(xcmNone, u"windows-1252"),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9\x80?</a>");
  const std::string utf16 = doc->SaveToBytes(xcmNone, u"utf-16");
  // FF FE is the little-endian mark, then each character as two bytes.
  EXPECT_EQ(utf16.substr(0, 4), std::string("\xFF\xFE<\x00", 4));
  // What we write in UTF-16 reads back the same, the supplementary character whole.
  auto back = Load(utf16, u"");
  EXPECT_EQ(back->DocumentElement()->GetText(), u"é€😀");
  EXPECT_EQ(back->Encoding(), u"utf-16");
  auto be = Load(doc->SaveToBytes(xcmNone, u"utf-16be"), u"");
  EXPECT_EQ(be->DocumentElement()->GetText(), u"é€😀");
}

TEST(Writer, MethodZeroWritesTheTreeAsRead) {
  // Each case comes back byte for byte: quote characters, references as typed, CDATA, comments,
  // processing instructions and prefixes.
  const std::string cases[] = {
      "<a b='1' c=\"2\"/>",
      "<a>x &amp; y &lt; &#x41;&#65;&#X;</a>",
      "<a v='&quot;&apos;&#x9;'/>",
      "<a><![CDATA[<raw>&]]><!-- comment --><?target data?></a>",
      "<p:a xmlns:p='urn:p' xmlns='urn:d'><p:b/><c/></p:a>",
      "<a>]]></a>",
      "<a x='a<b'/>",
  };
  for (std::string c : cases) {
    if (c.find("&#X;") != std::string::npos) c.erase(c.find("&#X;"), 4);
    EXPECT_EQ(Save(*Load(c)), c);
  }
  // What is not kept: an empty start and end tag pair becomes self-closing, and whitespace inside
  // a tag and around '=' is dropped.
  EXPECT_EQ(Save(*Load("<a></a>")), "<a/>");
  EXPECT_EQ(Save(*Load("<a\n  x = '1'\n></a >")), "<a x='1'/>");
}

TEST(Writer, AttributeNamesAreWrittenAsRead) {
  // Names that prefix and local name alone would not give back.
  for (const char* input : {"<a ::x=\"1\" y:=\"2\" :z=\"3\" p:q:r=\"4\"/>", "<b xmlns=\"urn:b\" xmlns:c=\"urn:c\"/>"}) {
    SCOPED_TRACE(input);
    // Writing the output again gives the same text, so the names survive a second round.
    const std::string written = Save(*Load(input));
    EXPECT_EQ(written, input);
    EXPECT_EQ(Save(*Load(written)), written);
  }
}

TEST(Writer, ValuesSetThroughTheTreeAreEscaped) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* a = doc->CreateElement(u"a");
  doc->AppendChild(a);
  a->SetAttribute(u"d", u"x\"y'z&<>");
  a->SetAttribute(u"s", u"q'&");
  a->GetAttributeNode(u"s")->SetQuoteChar(u'\'');
  a->SetAttribute(u"w", u"1\t2\n3\r\n4");
  a->AppendChild(doc->CreateTextNode(u"1 < 2 && ]]> ok > \r\n\t"));
  a->AppendChild(doc->CreateCDATASection(u"x]]>y"));
  a->AppendChild(doc->CreateProcessingInstruction(u"target", u"data"));
  a->AppendChild(doc->CreateProcessingInstruction(u"bare", u""));
  a->AppendChild(doc->CreateEntityReference(u"amp"));
  // In double quotes only ", & and < are escaped, in single quotes ' too; tab, line feed and
  // carriage return in attributes become references so the reader does not turn them into spaces.
  // In text, > is escaped only after ]], a carriage return becomes &#xD; so it is not merged with
  // the line feed, and a CDATA section holding ]]> is split in two.
  EXPECT_EQ(Save(*doc),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><a d=\"x&quot;y'z&amp;&lt;>\" s='q&apos;&amp;'"
            " w=\"1&#x9;2&#xA;3&#xD;&#xA;4\">1 &lt; 2 &amp;&amp; ]]&gt; ok > &#xD;\n\t<![CDATA[x]]]]><![CDATA[>y]]>"
            "<?target data?><?bare?>&amp;</a>");
  // What was written reads back to the same values.
  auto back = Load(Save(*doc));
  TSvXMLDOMElement* b = back->DocumentElement();
  EXPECT_EQ(b->GetAttribute(u"d"), u"x\"y'z&<>");
  EXPECT_EQ(b->GetAttribute(u"s"), u"q'&");
  EXPECT_EQ(b->GetAttribute(u"w"), u"1\t2\n3\r\n4");
  // GetText joins the text, the CDATA content and the entity's replacement.
  EXPECT_EQ(b->GetText(), u"1 < 2 && ]]> ok > \r\n\tx]]>y&");
}

// A value set through the tree that holds a character XML 1.0 cannot carry
// is refused by the writer: the save fails and nothing is written, wherever
// the value stands. Text read from a document is written back as read.
TEST(Writer, SetValuesXMLCannotCarryAreRefused) {
  // Each place puts the value in a different node; className is the class the message names, which
  // for an attribute value is TSvXMLDOMText.
  struct Place {
    const char* name;
    const char* className;
    void (*set)(TSvXMLDOMDocument& doc, TSvXMLDOMElement& a, const std::u16string& value);
  };
  // The second place changes the text node read from <a>read</a>: once a value is set through the
  // tree it is checked.
  const Place places[] = {
      {"text", "TSvXMLDOMText",
       [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a, const std::u16string& v) { a.AppendChild(d.CreateTextNode(v)); }},
      {"text set on a read node", "TSvXMLDOMText",
       [](TSvXMLDOMDocument&, TSvXMLDOMElement& a, const std::u16string& v) { a.FirstChild()->SetNodeValue(v); }},
      {"attribute", "TSvXMLDOMText",
       [](TSvXMLDOMDocument&, TSvXMLDOMElement& a, const std::u16string& v) { a.SetAttribute(u"x", v); }},
      {"comment", "TSvXMLDOMComment",
       [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a, const std::u16string& v) { a.AppendChild(d.CreateComment(v)); }},
      {"CDATA section", "TSvXMLDOMCDATASection",
       [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a, const std::u16string& v) {
         a.AppendChild(d.CreateCDATASection(v));
       }},
      {"processing instruction", "TSvXMLDOMProcessingInstruction",
       [](TSvXMLDOMDocument& d, TSvXMLDOMElement& a, const std::u16string& v) {
         a.AppendChild(d.CreateProcessingInstruction(u"t", v));
       }},
  };
  struct Character {
    const char* name;
    std::u16string value;
    const char* code;  // of the refused character; "" when the value is written
  };
  // In the two-high case the first D800 has no partner and is reported, though the second pairs
  // with the low one; U+0085 and the range edges lie inside the Char production.
  const Character characters[] = {
      {"U+0001", u"a\u0001b", "0001"},
      {"U+0000", std::u16string(u"a\0b", 3), "0000"},
      {"U+001F", u"\u001F", "001F"},
      {"U+000B after good text", u"ok\u000B", "000B"},
      {"U+FFFE", u"\uFFFE", "FFFE"},
      {"U+FFFF", u"x\uFFFF", "FFFF"},
      {"a high surrogate at the end", u"x\xD800", "D800"},
      {"a high surrogate before a letter", u"\xDBFFz", "DBFF"},
      {"a low surrogate alone", u"\xDC00", "DC00"},
      {"two high surrogates", u"\xD800\xD800\xDC00", "D800"},
      {"tab, line feed and carriage return", u"\t\n\r", ""},
      {"the edges of the Char production", u" \uD7FF\uE000\uFFFD", ""},
      {"a C1 control", u"\u0085", ""},
      {"a surrogate pair", u"😀", ""},
  };
  test::TempFolder folder;
  const std::string path = (folder.Path() / "out.xml").string();
  for (const Place& place : places) {
    for (const Character& c : characters) {
      SCOPED_TRACE(std::string(place.name) + ", " + c.name);
      auto doc = Load("<a>read</a>");
      place.set(*doc, *doc->DocumentElement(), c.value);
      const std::string expected =
          *c.code ? std::string(place.className) + ": character U+" + c.code + " cannot be written in XML" : "";
      // All three write paths must raise the same message, or none.
      EXPECT_EQ(ErrorOf<EXMLDOMSyntax>([&] { Save(*doc); }), expected);
      EXPECT_EQ(ErrorOf<EXMLDOMSyntax>([&] { doc->GetXML(xcmNone); }), expected);
      EXPECT_EQ(ErrorOf<EXMLDOMSyntax>([&] { doc->SaveToFile(path); }), expected);
      // Removing the file below lets the next case, on the same path, check existence afresh.
      EXPECT_EQ(std::filesystem::exists(path), !*c.code);  // nothing is left behind
      if (!*c.code) {
        EXPECT_NO_THROW(Load(ReadFile(path)));  // what is written reads back
        std::filesystem::remove(path);
      }
    }
  }
}

TEST(Writer, ReadTextIsWrittenBackAsRead) {
  // Characters outside the Char production that the reader lets through.
  const std::string input = std::string("<a b=\"\x01\">\x02\xEF\xBF\xBF<!--\x03--></a>");
  auto doc = Load(input);
  EXPECT_EQ(Save(*doc), input);
  // A deep clone keeps the read text unchecked too; the clone stands outside the tree and is
  // handed back afterwards.
  TSvXMLDOMElement* copy = static_cast<TSvXMLDOMElement*>(doc->DocumentElement()->CloneNode(true));
  EXPECT_EQ(N(copy->OuterXML()), input);
  doc->ReleaseNode(copy);
}

TEST(Writer, InvalidQuoteCharacterIsRefused) {
  auto doc = Load("<a x='1'/>");
  doc->DocumentElement()->GetAttributeNode(u"x")->SetQuoteChar(u'`');
  // A quote other than ' or " is refused only when writing.
  EXPECT_EQ(ErrorOf<EXMLDOMIndexSize>([&] { Save(*doc); }), "TSvXMLDOMCharacterData: invalid attribute quote");
}

TEST(Writer, UndeclaredPrefixGetsItsDeclarationWhichStays) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* a = doc->CreateElementNS(u"urn:p", u"p:a");
  doc->AppendChild(a);
  EXPECT_FALSE(a->HasAttribute(u"xmlns:p"));
  // Writing adds the missing xmlns:p to the element itself, so it stays after the call.
  EXPECT_EQ(N(a->OuterXML()), "<p:a xmlns:p=\"urn:p\"/>");
  EXPECT_TRUE(a->HasAttribute(u"xmlns:p"));
}

TEST(Writer, ExclusivePreparedElementsDeclareNothing) {
  auto doc = TSvXMLDOMDocument::Create();
  TSvXMLDOMElement* a = doc->CreateElementNS(u"urn:p", u"p:a");
  doc->AppendChild(a);
  a->SetExclusivePrepared(true);
  // With exclusive preparation nothing is added and the prefix goes out undeclared.
  EXPECT_EQ(N(a->OuterXML()), "<p:a/>");
  EXPECT_FALSE(a->HasAttribute(u"xmlns:p"));
}

TEST(Writer, DocumentTypeIsWrittenBackAsRead) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><!--before--><!DOCTYPE a [\n<!ENTITY e 'v'>\n"
      "<!ATTLIST a x CDATA '1'>\n]><a>&e;</a>";
  auto doc = Load(text);
  // The comment before the DOCTYPE and the internal subset come back byte for byte, and reading
  // again still expands &e;.
  EXPECT_EQ(Save(*doc), text);
  auto again = Load(Save(*doc));
  EXPECT_EQ(again->DocumentElement()->GetText(), u"v");
}

// The DOM writes its canonical forms itself: no start-up of the signature
// engine comes first. An element inherits from its parent under the inclusive
// methods, from nothing under the exclusive ones, and the document writes its
// declaration and a line feed before its children.
TEST(Writer, CanonicalMethodsNeedNoStartUp) {
  auto doc = Load("<r xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" xml:lang=\"pt\"><a z=\"1\" b=\"2\"><!--c--><b/></a></r>");
  TSvXMLDOMElement* a = doc->DocumentElement()->FirstChildElement();
  // Namespace declarations come first, then sorted attributes, xml:lang after those without a
  // namespace; empty elements get a start and end tag, comments appear only in the comment
  // variant. Inclusive: a inherits xmlns, xmlns:ds and xml:lang from r.
  EXPECT_EQ(N(a->GetXML(xcmCanon)), "<a xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" b=\"2\" z=\"1\" xml:lang=\"pt\"><b></b></a>");
  EXPECT_EQ(N(a->GetXML(xcmCanonComment)),
            "<a xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" b=\"2\" z=\"1\" xml:lang=\"pt\"><!--c--><b></b></a>");
  // Exclusive keeps only the default namespace a uses, dropping ds and xml:lang.
  EXPECT_EQ(N(a->GetXML(xcmExclCanonComment)), "<a xmlns=\"urn:r\" b=\"2\" z=\"1\"><!--c--><b></b></a>");
  EXPECT_EQ(N(a->GetXMLExclusive(xcmExclCanon, u"#default ds")),
            "<a xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" b=\"2\" z=\"1\"><b></b></a>");
  doc->SetVersion(u"1.0");
  // With a version the document writes its declaration and a line feed, and a repeats nothing r
  // declares.
  EXPECT_EQ(N(doc->GetXML(xcmCanon)),
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<r xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" xml:lang=\"pt\">"
            "<a b=\"2\" z=\"1\"><b></b></a></r>");
  doc->SetVersion(u"");
  EXPECT_EQ(doc->SaveToBytes(xcmCanon, u"utf-8", ByteOrderMark::Omit),
            "<r xmlns=\"urn:r\" xmlns:ds=\"urn:ds\" xml:lang=\"pt\"><a b=\"2\" z=\"1\"><b></b></a></r>");
}

class SaveToFileTest : public ::testing::Test {
protected:
  test::TempFolder folder_;
  // folder_ is declared first, so it exists when dir_ is initialized from its path.
  const std::string dir_ = folder_.Path().string();
};

TEST_F(SaveToFileTest, WritesUTF8AndReplacesTheTarget) {
  const std::string path = dir_ + "/out.xml";
  { std::ofstream(path) << "previous content that is longer than the document"; }
  auto doc = Load("<a>é</a>");
  doc->SaveToFile(path);
  // The longer old content leaves no tail; by default the UTF-8 mark comes first.
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF<a>é</a>");
  doc->SaveToFile(path, xcmNone, ByteOrderMark::Omit);
  EXPECT_EQ(ReadFile(path), "<a>é</a>");
  auto back = TSvXMLDOMDocument::Create();
  back->LoadFromFile(path);
  EXPECT_EQ(back->DocumentElement()->GetText(), u"é");
  // One entry: no side file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveToFileTest, AFailedWriteLeavesTheTargetAlone) {
  const std::string path = dir_ + "/out.xml";
  { std::ofstream(path) << "keep"; }
  auto doc = Load("<a x='1'/>");
  doc->DocumentElement()->GetAttributeNode(u"x")->SetQuoteChar(u'`');  // fails while writing
  EXPECT_THROW(doc->SaveToFile(path), EXMLDOMIndexSize);
  // A write failing partway leaves the old content and no extra file.
  EXPECT_EQ(ReadFile(path), "keep");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  EXPECT_THROW(doc->SaveToFile(dir_ + "/missing/out.xml"), EFCreateError);
}

}  // namespace
}  // namespace sv

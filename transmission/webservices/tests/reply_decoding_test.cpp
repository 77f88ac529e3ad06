// Getting the result element out of a reply body.
#include <gtest/gtest.h>

#include <optional>

#include "transmission/webservices/reply_decoding.h"

namespace mdfe::transmission {
namespace {

// Wraps a body in a SOAP 1.2 envelope whose soap prefix is declared on the Envelope, outside any
// result element cut from it.
std::string Soap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
         "soap-envelope\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

TEST(ReplyDecoding, ResultElementAsTheAuthorizerWroteIt) {
  // Markup is unescaped only for the Latin-1 names, so "&amp;lt;" and "&amp;aacute;" stay. An
  // escaped element goes through both passes, so "&amp;eacute;" becomes "&eacute;" and then "é".
  // Markup is searched first, so an escaped copy earlier in the body loses. In the nesting case
  // "<retX/>" leaves the depth unchanged, so the outer end tag closes it at depth 0. "</retXY>" is
  // no end tag of retX, which leaves none.
  const struct {
    const char* what;
    std::string body;
    std::optional<std::string> element;
  } cases[] = {
      {"as markup: bytes unchanged", Soap("<r xmlns=\"w\"><retX versao=\"3.00\">a &amp;lt; b &lt; c</retX></r>"),
       "<retX versao=\"3.00\">a &amp;lt; b &lt; c</retX>"},
      {"escaped as text: one level removed", Soap("<r>&lt;retX&gt;a &amp;lt; b&lt;/retX&gt;</r>"),
       "<retX>a &lt; b</retX>"},
      {"escaped with attributes and character references",
       Soap("<r>&lt;retX versao=\"3.00\" a=&quot;1&quot;&gt;&#233;&#x10000;&amp;amp;&lt;/retX&gt;</r>"),
       "<retX versao=\"3.00\" a=\"1\">é\xF0\x90\x80\x80&amp;</retX>"},  // &#x10000; as its UTF-8 bytes
      {"Latin-1 named entities in markup", Soap("<retX>S&atilde;o Jos&eacute; &Ccedil;&uuml;&amp;aacute;</retX>"),
       "<retX>São José Çü&amp;aacute;</retX>"},
      {"Latin-1 named entities, escaped", Soap("<r>&lt;retX&gt;Bel&amp;eacute;m &ocirc;&lt;/retX&gt;</r>"),
       "<retX>Belém ô</retX>"},
      {"every Latin-1 name",
       "<retX>&aacute;&Aacute;&acirc;&Acirc;&atilde;&Atilde;&agrave;&Agrave;&eacute;&Eacute;&ecirc;&Ecirc;&iacute;"
       "&Iacute;&oacute;&Oacute;&otilde;&Otilde;&ocirc;&Ocirc;&uacute;&Uacute;&uuml;&Uuml;&ccedil;&Ccedil;</retX>",
       "<retX>áÁâÂãÃàÀéÉêÊíÍóÓõÕôÔúÚüÜçÇ</retX>"},
      {"the first of two", Soap("<retX n=\"1\"/><retX n=\"2\">b</retX>"), "<retX n=\"1\"/>"},
      {"the first of two, with content", Soap("<retX>1</retX><retX>2</retX>"), "<retX>1</retX>"},
      {"nested elements of the same name", Soap("<retX><retX>i</retX><retX/>o</retX>t"),
       "<retX><retX>i</retX><retX/>o</retX>"},
      {"a longer name is another element", Soap("<retXY>no</retXY><retX>yes</retX>"), "<retX>yes</retX>"},
      {"a '>' inside an attribute value", Soap("<retX a=\"x>y\">v</retX >"), "<retX a=\"x>y\">v</retX >"},
      {"markup wins over an escaped copy before it", Soap("&lt;retX&gt;e&lt;/retX&gt;<retX>m</retX>"),
       "<retX>m</retX>"},
      {"not there", Soap("<retY>x</retY>"), std::nullopt},
      {"prefixed", Soap("<m:retX xmlns:m=\"u\">x</m:retX>"), std::nullopt},
      {"no end tag", Soap("<retX>x"), std::nullopt},
      {"end tag of another element only", Soap("<retX>x</retXY>"), std::nullopt},
      {"a start tag that never ends", "<retX a=\"1\" <b>", std::nullopt},
      {"not UTF-8", Soap("<retX>S\xE3o Paulo</retX>"), std::nullopt},
      // What is cut out must load strictly, or it is no result.
      {"an entity that makes no character", Soap("&lt;retX&gt;&#0;&lt;/retX&gt;"), std::nullopt},
      {"a character XML forbids", Soap("<retX>a\x01b</retX>"), std::nullopt},
      {"a character XML forbids, escaped", Soap("&lt;retX&gt;a&#1;b&lt;/retX&gt;"), std::nullopt},
      {"a NUL", Soap(std::string("<retX>a\0b</retX>", 16)), std::nullopt},
      {"an end tag inside a quoted attribute value", Soap("<retX><e x=\"</retX>\">y</e></retX>"), std::nullopt},
      {"an entity XML does not define", Soap("<retX>S&atilde;o&nbsp;Paulo</retX>"), std::nullopt},
      {"a prefix declared outside the element", Soap("<retX><soap:a/></retX>"), std::nullopt},
  };
  // The strict-loading cases fail after the cut. "&#0;" and "&nbsp;" stay as written and the
  // reader refuses them. The end tag inside the quoted value ends the element early at <e
  // x="</retX>. The soap:a element has no prefix declaration once it is cut from its envelope.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ExtractResultElement(c.body, "retX"), c.element);
  }
}

TEST(ReplyDecoding, ConverteEntidadesRemovesOneLevel) {
  // "&#1114112;" is 0x110000, one past U+10FFFF, and "&#xD800;" is a surrogate, so both stay, as
  // does "&#x" with no semicolon; a bare "&" or "&;" is copied through.
  const struct {
    const char* given;
    const char* decoded;
  } cases[] = {
      {"&amp;lt;", "&lt;"},
      {"&lt;a b=&quot;c&quot; d=&apos;e&apos;&gt;", "<a b=\"c\" d='e'>"},
      {"&#39;&#x27;&#65;", "''A"},
      {"&amp; &unknown; & &;", "& &unknown; & &;"},
      {"&#xD800; &#1114112; &#x", "&#xD800; &#1114112; &#x"},
      {"&atilde;&Atilde;", "ãÃ"},
  };
  for (const auto& c : cases) EXPECT_EQ(fncConverteEntidades(c.given), c.decoded) << c.given;
}

TEST(ReplyDecoding, ExtraiElementoTakesMarkupOnly) {
  // The text before and after the element is dropped; the escaped form in the next call is not
  // looked for, and an empty name finds nothing.
  EXPECT_EQ(fncExtraiElemento("x<retEnviMDFe versao=\"3.00\">y</retEnviMDFe>z", "retEnviMDFe"),
            "<retEnviMDFe versao=\"3.00\">y</retEnviMDFe>");
  EXPECT_EQ(fncExtraiElemento("&lt;retEnviMDFe&gt;&lt;/retEnviMDFe&gt;", "retEnviMDFe"), "");
  EXPECT_EQ(fncExtraiElemento("<a/>", ""), "");
}

TEST(ReplyDecoding, StrictUtf8) {
  // Traced through IsValidUtf8: C0 AF is refused at its lead byte, E0 80 AF decodes to 0x2F (under
  // the 0x800 minimum), ED A0 80 to the surrogate 0xD800 and F4 90 80 80 to 0x110000. C3 and E1 80
  // end early, and C3 41 has no continuation byte.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"ascii", true},           {"á", true},         {"😀", true},
               {"\xC3", false},           {"\xC0\xAF", false},        {"\xE0\x80\xAF", false},
               {"\xED\xA0\x80", false},   {"\xF4\x90\x80\x80", false}, {"\xFF", false},
               {"\xE1\x80", false},       {"\xC3\x41", false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace mdfe::transmission

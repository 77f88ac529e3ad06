// Checks against libxml2, the reference peer: its character classes and its
// canonical form of what we load and write back.
#include <gtest/gtest.h>
#include <libxml/chvalid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/tests/test_util.h"

namespace sv {
namespace {

TEST(Peer, NameCharactersAreThoseOfXML10AppendixB) {
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    const bool letterOrMore = xmlIsBaseChar(c) || xmlIsIdeographic(c) || xmlIsDigit(c) || xmlIsCombining(c) ||
                              xmlIsExtender(c);
    const bool expectStart = letterOrMore || c == '_' || c == ':';
    const bool expectChar = expectStart || c == '-' || c == '.';
    ASSERT_EQ(IsNameStartChar(static_cast<char16_t>(c)), expectStart) << std::hex << c;
    ASSERT_EQ(IsNameChar(static_cast<char16_t>(c)), expectChar) << std::hex << c;
  }
}

class XmllintTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (::access("/usr/bin/xmllint", X_OK) != 0) GTEST_SKIP() << "xmllint is not installed";
    char pattern[] = "/tmp/sv_xml_peer_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // xmllint --c14n of the bytes, or "" when xmllint rejects them.
  std::string Canonical(const std::string& bytes, const std::string& name) {
    const std::string in = dir_ + "/" + name;
    { std::ofstream(in, std::ios::binary) << bytes; }
    const std::string out = in + ".c14n";
    const std::string command = "/usr/bin/xmllint --c14n '" + in + "' > '" + out + "' 2>/dev/null";
    const int rc = std::system(command.c_str());
    if (rc != 0) return "";
    std::ifstream result(out, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
  }

  std::string dir_;
};

TEST_F(XmllintTest, WhatWeWriteIsTheDocumentWeRead) {
  const std::string cases[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
      "<infMDFe versao=\"3.00\" Id=\"MDFe1\"><ide><cUF>35</cUF></ide><emit><xNome>S\xC3\xA3o &amp; Cia</xNome>"
      "</emit></infMDFe></MDFe>",
      "<r xmlns='urn:d' xmlns:p='urn:p'><p:a p:x='1' y='&lt;&#x41;&#66;'/><b>\r\n t\te\r x t </b></r>",
      "<!DOCTYPE r [<!ENTITY e 'entity text'><!ATTLIST r d CDATA 'def'>]><r>&e;<![CDATA[ <raw> & ]]></r>",
      "<?pi data?><!-- c --><r><!--in--><?t d?><e></e></r><!-- after -->",
      "<r a='1\r\n2\t3'>&#xD;&#13;\xEF\xBB\xBF</r>",
      "<r>\xF0\x9F\x98\x80 &#x1F600;</r>",
  };
  int n = 0;
  for (const std::string& input : cases) {
    const std::string name = "case" + std::to_string(n++) + ".xml";
    auto doc = test::Load(input);
    const std::string written = doc->SaveToBytes();
    const std::string expected = Canonical(input, "in-" + name);
    ASSERT_FALSE(expected.empty()) << input;
    EXPECT_EQ(Canonical(written, "out-" + name), expected) << input;
  }
}

TEST_F(XmllintTest, OtherEncodingsReadAsTheirCharacters) {
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a='\xE9'>caf\xE9</r>";
  const std::string cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x80 \x93x\x94</r>";
  for (const std::string& input : {latin1, cp1252}) {
    auto doc = test::Load(input);
    EXPECT_EQ(Canonical(doc->SaveToBytes(), "out.xml"), Canonical(input, "in.xml")) << input;
  }
}

TEST_F(XmllintTest, WhatXmllintRejectsWeRejectToo) {
  const std::string cases[] = {
      "<a><b></a>", "<a>", "<a/><", "<a>&undeclared;</a>", "<a>&#0;</a>", "<a><!-- x</a>", "<a x='1' x='2'",
      "<a>\xFF</a>", "<a></b>", "<a><![CDATA[x</a>", "<a><?p</a>", "",
  };
  for (const std::string& input : cases) {
    EXPECT_EQ(Canonical(input, "bad.xml"), "") << input;  // the peer rejects it
    EXPECT_NE(test::LoadError(input), "") << input;       // and so do we
  }
}

}  // namespace
}  // namespace sv

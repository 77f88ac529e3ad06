// Canonical XML of whole documents against xmllint (libxml2), which writes
// Canonical XML 1.0 and Exclusive XML Canonicalization 1.0 with comments.
#include "dsig_test_support.h"

namespace sv::test {
namespace {

struct PeerCase {
  const char* file;  // under tests/data
  bool crlf;         // line ends turned into CR LF first
};

// Parses the bytes with the test loader and canonicalizes the whole document with the given
// method.
std::string Ours(const std::string& bytes, TSvXMLCanonicalizationMethod method) {
  return CanonicalOctets(Load(bytes).get(), method);
}

// Lets gtest show a case by its file name in failure messages.
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.file; }

class XmllintCorpus : public ::testing::TestWithParam<PeerCase> {};

TEST_P(XmllintCorpus, SameBytesAsXmllint) {
  const PeerCase& c = GetParam();
  std::string bytes = Fixture(c.file);
  // The CR LF variant is the one written to disk and parsed here, so xmllint and this code read
  // identical bytes.
  if (c.crlf) bytes = WithCRLF(bytes);
  TempFolder dir;
  WriteFile(dir / "in.xml", bytes);
  // Each file is checked with both comment-keeping methods, inclusive and exclusive; the failure
  // message names the xmllint mode that was compared.
  for (const auto& [exclusive, method] : {std::pair{false, xcmCanonComment}, std::pair{true, xcmExclCanonComment}}) {
    const ProcessResult peer = mdfe::testsupport::CanonicalByXmllint(dir / "in.xml", exclusive);
    // ASSERT stops the case when xmllint fails, so its output is never compared while empty or
    // partial.
    ASSERT_TRUE(Succeeded(peer));
    EXPECT_EQ(Ours(bytes, method), peer.output) << (exclusive ? "--exc-c14n" : "--c14n");
  }
}

const PeerCase kCorpus[] = {
    {"c14n/namespaces.xml", false}, {"c14n/attributes.xml", false}, {"c14n/attributes.xml", true},
    {"c14n/entities.xml", false},   {"c14n/cdata.xml", false},      {"c14n/outside.xml", false},
    {"c14n/outside.xml", true},     {"c14n/whitespace.xml", false}, {"c14n/whitespace.xml", true},
    {"c14n/characters.xml", false}, {"c14n/characters.xml", true},  {"mdfe.xml", false},
    {"mdfe-indented.xml", true},    {"evento.xml", false},
};

// Test names may hold only letters, digits and underscores, so every other character becomes '_';
// for example, c14n/outside.xml with crlf becomes c14n_outside_xml_crlf.
std::string PeerCaseName(const ::testing::TestParamInfo<PeerCase>& info) {
  std::string name;
  for (const char* p = info.param.file; *p != '\0'; ++p)
    name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
  return name + (info.param.crlf ? "_crlf" : "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, XmllintCorpus, ::testing::ValuesIn(kCorpus), PeerCaseName);

}  // namespace
}  // namespace sv::test

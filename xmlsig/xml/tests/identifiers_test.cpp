/*
 * Checks the table of standard identifiers from StandardURIs: its size and order, the written form
 * of each entry, which strings each entry's Matches accepts in byte and UTF-16 views, and variants
 * built from a base entry plus a fragment suffix. Entries are reached both by position and by
 * Standard enumerator, and both ways must give the same object.
 */
#include <gtest/gtest.h>

#include "xmlsig/xml/identifiers.h"

namespace sv {
namespace {

// Base of the canonicalization entries; the with-comments form is this string with "#WithComments"
// appended directly.
const std::string kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
const std::string kExc = "http://www.w3.org/2001/10/xml-exc-c14n#";

// Positions are fixed: the tests index the table directly, and StandardURI(Standard::C14N) must
// return the very object at index 5, not an equal one.
TEST(VersionURI, RegistryHoldsNineEntriesInOrder) {
  const auto& all = StandardURIs();
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[0]->WrittenForm(), "http://www.w3.org/TR/2002/REC-xmlenc-core-20021210/");
  EXPECT_EQ(all[1]->WrittenForm(), "http://www.w3.org/TR/2002/REC-xmldsig-core-20020212/");
  EXPECT_EQ(all[4]->WrittenForm(), "http://www.w3.org/2002/06/xmldsig-filter2");
  EXPECT_EQ(all[5]->WrittenForm(), kC14N);
  EXPECT_EQ(all[6]->WrittenForm(), kC14N + "#WithComments");
  EXPECT_EQ(all[7]->WrittenForm(), kExc);
  // The exclusive variant drops the final "#" before its fragment.
  EXPECT_EQ(all[8]->WrittenForm(), "http://www.w3.org/2001/10/xml-exc-c14n#WithComments");
  EXPECT_EQ(&StandardURI(Standard::C14N), all[5]);
}

// Each row names an entry, an identifier and whether Matches must accept it. The rows show that
// matching is case-sensitive (an upper-case scheme fails), that one trailing "#" is tolerated but
// two are not, that the plain and with-comments entries reject each other's forms, that a bare
// fragment is rejected, and that older dated and undated forms of a standard are accepted.
TEST(VersionURI, MatchesTable) {
  struct Case {
    Standard entry;
    std::string id;
    bool matches;
  };
  const Case cases[] = {
      {Standard::C14N, kC14N, true},
      {Standard::C14N, "http://www.w3.org/TR/xml-c14n", true},
      {Standard::C14N, "http://www.w3.org/TR/2001/PR-xml-c14n-20010119", true},
      {Standard::C14N, "http://www.w3.org/1999/07/WD-xml-c14n-19990729", true},
      {Standard::C14N, "http://www.w3.org/TR/2000/CR-xml-c14n-20001212#", true},
      {Standard::C14N, "http://www.w3.org/TR/2000/CR-xml-c14n-20001212##", false},
      {Standard::C14N, "HTTP://www.w3.org/TR/2001/REC-xml-c14n-20010315", false},
      {Standard::C14N, kC14N + "#WithComments", false},
      {Standard::C14NWithComments, kC14N + "#WithComments", true},
      {Standard::C14NWithComments, "http://www.w3.org/TR/xml-c14n#WithComments", true},
      {Standard::C14NWithComments, kC14N, false},
      {Standard::C14NWithComments, "#WithComments", false},
      {Standard::XPath, "http://www.w3.org/TR/1999/WD-xslt-19990421", true},
      {Standard::XSLT, "http://www.w3.org/1999/08/WD-xslt-19990813", true},
      {Standard::ExclusiveC14N, "http://www.w3.org/2001/10/xml-exc-c14n", true},
      {Standard::ExclusiveC14N, "http://www.w3.org/TR/2002/REC-xml-exc-c14n-20020718/", true},
      {Standard::ExclusiveC14NWithComments, "http://www.w3.org/2001/10/xml-exc-c14n#WithComments", true},
      {Standard::XMLSignature, "http://www.ietf.org/rfc/rfc3275.txt", true},
  };
  // The identifier is streamed on failure so the failing row can be found.
  for (const auto& c : cases)
    EXPECT_EQ(StandardURI(c.entry).Matches(std::string_view(c.id)), c.matches) << c.id;
}

// Both overloads, byte and UTF-16, must reject an empty identifier for every entry.
TEST(VersionURI, EmptyIdentifierMatchesNothing) {
  for (const auto* entry : StandardURIs()) {
    EXPECT_FALSE(entry->Matches(std::string_view()));
    EXPECT_FALSE(entry->Matches(std::u16string_view()));
  }
}

TEST(VersionURI, VariantCopiesAcceptedFormsAndUndatedForm) {
  const auto& base = StandardURI(Standard::ExclusiveC14N);
  // The base's written form already ends in "#", yet the result has a single "#" before X, not
  // two.
  auto v = TSvVersionURI::CreateVariant(base, "#X");
  EXPECT_EQ(v->WrittenForm(), "http://www.w3.org/2001/10/xml-exc-c14n#X");
  EXPECT_EQ(v->UndatedForm(), base.UndatedForm() + "#X");
  EXPECT_EQ(v->AcceptedForms(), base.AcceptedForms());
  EXPECT_EQ(v->Base(), &base);
  // The copied accepted forms let a dated draft form of the base, followed by the same suffix,
  // match through the UTF-16 overload.
  EXPECT_TRUE(v->Matches(std::u16string_view(u"http://www.w3.org/TR/2002/CR-xml-exc-c14n-20020212#X")));
}

}  // namespace
}  // namespace sv

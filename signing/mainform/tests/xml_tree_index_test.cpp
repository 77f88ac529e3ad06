/*
 * Checks XmlTreeIndex against documents loaded into the fixture: the order, captions, parents and
 * depths of its entries, the case-blind Find, and RemoveFirst's edits to both document and index.
 * After removals the index is compared field by field with one built afresh, so the in-place cut
 * must equal a rebuild. Two tests measure cost rather than content: a 5000-deep chain indexed on a
 * small stack, and 20000 siblings indexed within a bound on sibling steps.
 */
#include "signing/mainform/xml_tree_index.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/sibling_steps.h"

namespace mdfe::signing {
namespace {

class TreeIndexTest : public ::testing::Test {
public:
  void Load(std::string_view xml) {
    document_ = sv::TSvXMLDOMDocument::Create();
    document_->LoadFromBytes(xml);
    index_.Rebuild(document_.get());
  }
  // "caption@parent" per entry, for a compact view of the whole index.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < index_.Count(); ++i) out.push_back(sv::U16ToUtf8(index_[i].caption) + "@" + std::to_string(index_[i].parent));
    return out;
  }
  // The index after removals is what building it afresh gives.
  void ExpectSameAsRebuilt() const {
    // Every field is compared, so a parent that Erase renumbers wrongly fails here even when the
    // captions still line up.
    XmlTreeIndex fresh;
    fresh.Rebuild(document_.get());
    ASSERT_EQ(fresh.Count(), index_.Count());
    for (int i = 0; i < fresh.Count(); ++i) {
      EXPECT_EQ(fresh[i].caption, index_[i].caption) << i;
      EXPECT_EQ(fresh[i].parent, index_[i].parent) << i;
      EXPECT_EQ(fresh[i].node, index_[i].node) << i;
      EXPECT_EQ(fresh[i].depth, index_[i].depth) << i;
    }
  }
  // No canonicalization and no byte-order mark, so the expected strings can be compared byte for
  // byte.
  std::string Saved() { return document_->SaveToBytes(sv::xcmNone, u"utf-8", sv::ByteOrderMark::Omit); }

  std::unique_ptr<sv::TSvXMLDOMDocument> document_;
  XmlTreeIndex index_;
};

TEST_F(TreeIndexTest, EntriesInDocumentOrderAttributesFirst) {
  Load("<?xml version=\"1.0\"?><?pi data?><MDFe xmlns=\"urn:x\"><!-- nota --><infMDFe versao=\"3.00\" Id=\"MDFe1\">\n"
       "  <ide>t&amp;x</ide><ns:a xmlns:ns=\"urn:n\"><![CDATA[c]]><![CDATA[  ]]></ns:a>\n</infMDFe><!-- --></MDFe>");
  // The processing instruction, the blank text between tags, the blank CDATA and the blank final
  // comment get no entry; infMDFe (4) has its attributes at 5 and 6 before ide at 7, whose text is
  // split around the entity reference into entries 8 to 10.
  EXPECT_EQ(Entries(), (std::vector<std::string>{
                           "#document@-1", "MDFe@0", "xmlns:@1", "#comment@1", "infMDFe@1", "versao@4", "Id@4",
                           "ide@4", "#text@7", "#entity reference@7", "#text@7", "ns:a@4", "xmlns:ns@11",
                           "#CDATA-section@11"}));
  EXPECT_EQ(index_[0].node, document_.get());
  EXPECT_EQ(index_[4].node, document_->DocumentElement()->FirstChildElement());
  EXPECT_EQ(index_[4].depth, 2);
  // infMDFe's subtree runs to the last entry, so its end is the count, 14; ide's ends at 11, after
  // its three children.
  EXPECT_EQ(index_.SubtreeEnd(4), 14);
  EXPECT_EQ(index_.SubtreeEnd(7), 11);
  EXPECT_EQ(index_.IndexOf(document_->DocumentElement()), 1);
}

TEST_F(TreeIndexTest, FindIgnoresTheCaseOfCaptionsButNotPrefixes) {
  Load("<r id=\"first\"><INFMDFE Id=\"2\"/><infMDFe/><ns:infEvento xmlns:ns=\"urn:n\"/></r>");
  EXPECT_EQ(index_.Find(u"infMDFe", 0), 3);
  EXPECT_EQ(index_.Find(u"infmdfe", 4), 5);
  EXPECT_EQ(index_.Find(u"id", 0), 2);  // the attribute of r comes first
  EXPECT_EQ(index_.Find(u"infEvento", 0), 0);  // the caption is ns:infEvento
  // Nothing matches from 99, and the result is 0, the same value a match on the document entry
  // gives.
  EXPECT_EQ(index_.Find(u"r", 99), 0);
}

TEST_F(TreeIndexTest, RemoveFirstTakesTheExactNameOnly) {
  Load("<r a=\"1\"><keyvalue/><KeyValue>1</KeyValue><KeyValue>2</KeyValue><!--KeyValue--></r>");
  // Unlike Find this is case-sensitive: keyvalue is passed over and the first KeyValue goes, with
  // its text.
  EXPECT_TRUE(index_.RemoveFirst(u"KeyValue", 1, index_.Count()));
  EXPECT_EQ(Saved(), "<r a=\"1\"><keyvalue/><KeyValue>2</KeyValue><!--KeyValue--></r>");
  ExpectSameAsRebuilt();
  EXPECT_TRUE(index_.RemoveFirst(u"a", 1, index_.Count()));
  ExpectSameAsRebuilt();
  EXPECT_EQ(Saved(), "<r><keyvalue/><KeyValue>2</KeyValue><!--KeyValue--></r>");
  EXPECT_FALSE(index_.RemoveFirst(u"X509SubjectName", 1, index_.Count()));
  EXPECT_TRUE(index_.RemoveFirst(u"#comment", 1, index_.Count()));  // listed, but a comment stays
  EXPECT_TRUE(index_.RemoveFirst(u"#text", 1, index_.Count()));     // the text "2"
  EXPECT_EQ(Saved(), "<r><keyvalue/><KeyValue/><!--KeyValue--></r>");
  ExpectSameAsRebuilt();
}

TEST_F(TreeIndexTest, RemoveFirstStaysInsideTheRangeGiven) {
  Load("<r><Signature><KeyValue/></Signature><Signature><KeyInfo><KeyValue/><X509Data/></KeyInfo></Signature></r>");
  // Searching from 3 skips the first Signature at 2; bounding the removal by SubtreeEnd of entry 4
  // keeps the KeyValue at 3 out of reach.
  const int second = index_.Find(u"Signature", 3);
  ASSERT_EQ(second, 4);
  EXPECT_TRUE(index_.RemoveFirst(u"KeyValue", second, index_.SubtreeEnd(second)));
  ExpectSameAsRebuilt();
  EXPECT_EQ(Saved(), "<r><Signature><KeyValue/></Signature><Signature><KeyInfo><X509Data/></KeyInfo></Signature></r>");
}

TEST_F(TreeIndexTest, RemovingASubtreeRenumbersWhatFollows) {
  Load("<r><a x=\"1\"><b><c/>t</b></a><KeyInfo><KeyValue><M>m</M></KeyValue><X509Data>d</X509Data></KeyInfo>"
       "<z y=\"2\">w</z></r>");
  // Mixes subtree, attribute and text removals; the #text removed is "d", the first non-blank text
  // left once the KeyValue and b subtrees are gone.
  for (const char16_t* name : {u"KeyValue", u"b", u"x", u"#text", u"y"}) {
    EXPECT_TRUE(index_.RemoveFirst(name, 1, index_.Count())) << sv::U16ToUtf8(name);
    ExpectSameAsRebuilt();
  }
  EXPECT_EQ(Saved(), "<r><a/><KeyInfo><X509Data/></KeyInfo><z>w</z></r>");
}

TEST_F(TreeIndexTest, DeepTreesNeedNoRecursion) {
  // Built through the tree operations, deeper than the parser allows, and
  // indexed on a thread whose stack a recursive walk would overflow.
  document_ = sv::TSvXMLDOMDocument::Create();
  sv::TSvXMLDOMNode* parent = document_.get();
  constexpr int kDepth = 5000;
  for (int i = 0; i < kDepth; ++i) parent = parent->AppendChild(document_->CreateElement(u"e"));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 64 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, [](void* self) -> void* {
    auto* test = static_cast<TreeIndexTest*>(self);
    test->index_.Rebuild(test->document_.get());
    return nullptr;
  }, this), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(index_.Count(), kDepth + 1);
  EXPECT_EQ(index_[kDepth].depth, kDepth);
  EXPECT_EQ(index_.SubtreeEnd(1), kDepth + 1);
}

// The index reaches each child from its sibling: building it over an element
// with many children takes a number of steps linear in their count (counted,
// not timed).
TEST_F(TreeIndexTest, WideElementsAreIndexedInLinearSteps) {
  constexpr int kChildren = 20000;
  std::string xml = "<MDFe><infMDFe Id=\"MDFe1\">";
  for (int i = 0; i < kChildren; ++i) xml += "<e>" + std::to_string(i) + "</e>";
  Load(xml + "</infMDFe></MDFe>");
  // Load already built the index; the counter is created only afterwards, so just this second
  // Rebuild is held to three steps per child.
  const sv::SiblingStepCount steps;
  index_.Rebuild(document_.get());
  EXPECT_LE(steps.Steps(), 3u * kChildren);
  // Four entries precede the children (document, MDFe, infMDFe, its Id), then each e with its
  // text: the text of child 19999 is at 4 + 2*19999 + 1 = 40003.
  ASSERT_EQ(index_.Count(), 4 + 2 * kChildren);
  EXPECT_EQ(index_[4].caption, u"e");
  EXPECT_EQ(index_[4 + 2 * (kChildren - 1) + 1].node->RawValue(), sv::Utf8ToU16(std::to_string(kChildren - 1)));
}

}  // namespace
}  // namespace mdfe::signing

// The rail-modal binding: document routines, trem and the repeated vag, round
// trip and schema.
#include <gtest/gtest.h>

#include "model/mdfeModalFerroviario_v300/mdfeModalFerroviario_v300.h"
#include "model/xmlfw/tests/field_walk.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfeModalFerroviario_v300;

// The root start tag in the MDF-e namespace. kStart adds a declaration with no encoding, which is
// what a new document saves until SetEncoding is called.
const std::string kRoot = "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
const std::string kStart = "<?xml version=\"1.0\"?>" + kRoot;

// Serialises the whole owning document, whatever node of it is passed.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

// Every element of the unit; two wagons.
void WalkFerrovSample(const FieldWalk& w, const std::shared_ptr<IXMLFerrov>& ferrov) {
  // Trem is a single child reached directly. Its five text fields are visited in the order of the
  // Trem declaration.
  auto train = ferrov->Get_Trem();
  WALK_FIELD(w, train, XPref, u"1A23");
  WALK_FIELD(w, train, DhTrem, u"2013-02-26T18:00:00-03:00");
  WALK_FIELD(w, train, XOri, u"BA");
  WALK_FIELD(w, train, XDest, u"PE");
  WALK_FIELD(w, train, QVag, u"2");
  auto wagons = ferrov->Get_Vag();
  // Building creates two wagons. The other modes take the count the document has.
  for (int i = 0; i < w.Items(wagons, 2); ++i) {
    auto wagon = w.Item(wagons, i);
    // Nth appends the item number, so wagon 0 gets "321.400" and wagon 1 gets "322.400".
    WALK_FIELD(w, wagon, PesoBC, Nth(u"32", i) + u".400");
    WALK_FIELD(w, wagon, PesoR, Nth(u"56", i) + u".700");
    WALK_FIELD(w, wagon, TpVag, u"HFE");
    WALK_FIELD(w, wagon, Serie, u"123");
    WALK_FIELD(w, wagon, NVag, Nth(u"1000", i));
    // With an empty prefix Nth gives just the number: "1", then "2".
    WALK_FIELD(w, wagon, NSeq, Nth(u"", i));
    WALK_FIELD(w, wagon, TU, u"11.000");
  }
}

TEST(FerrovBinding, NewDocumentIsAnEmptyFerrov) {
  auto ferrov = NewFerrovDocument();
  EXPECT_EQ(Saved(ferrov), "<?xml version=\"1.0\"?><ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  // The node created for the root is the unit's own TXMLFerrov class, not only something answering
  // the interface.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLFerrov>(ferrov), nullptr);
}

TEST(FerrovBinding, VagIsRepeatedAndTremIsOneChild) {
  auto ferrov = NewFerrovDocument();
  auto wagons = ferrov->Get_Vag();
  // An empty list throws EListError naming the index, rather than creating an item.
  EXPECT_EQ(ErrorOf<EListError>([&] { wagons->Get_Item(0); }), "List index out of bounds (0)");
  ferrov->Get_Trem()->Set_XPref(u"1A23");
  wagons->Add()->Set_NVag(u"2");
  wagons->Insert(0)->Set_NVag(u"1");
  ferrov->Get_Trem()->Set_QVag(u"2");
  ASSERT_EQ(wagons->Count(), 2);
  EXPECT_EQ(wagons->Get_Item(0)->Get_NVag(), u"1");
  EXPECT_EQ(wagons->Get_Item(1)->Get_NVag(), u"2");
  // Insert (0) goes before ferrov's first child, the trem.
  EXPECT_EQ(Saved(ferrov), kStart +
                               "<vag><nVag>1</nVag></vag><trem><xPref>1A23</xPref><qVag>2</qVag></trem>"
                               "<vag><nVag>2</nVag></vag></ferrov>");
}

// The cases cover three wagons, a trem with no wagons, and an empty trem. Each is saved back byte
// for byte.
TEST(FerrovBinding, WagonsOfAFileInDocumentOrderAndReadingCreatesNothing) {
  TempFolder folder;
  const struct {
    const char* body;
    int wagons;
  } cases[] = {
      {"<trem><xPref>1</xPref></trem><vag><nVag>11</nVag></vag><vag><nVag>12</nVag></vag><vag><nVag>13</nVag></vag>", 3},
      {"<trem><xPref>1</xPref></trem>", 0},
      {"<trem/>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The file has no XML declaration, so the exact match at the end also shows that none is added
    // on save.
    const std::string text = kRoot + c.body + "</ferrov>";
    WriteFile(folder.File("in.xml"), text);
    auto ferrov = LoadFerrovDocument(folder.WideFile("in.xml"));
    auto wagons = ferrov->Get_Vag();
    ASSERT_EQ(wagons->Count(), c.wagons);
    // Nth(u"1", i) gives 11, 12, 13, matching the file's nVag values in document order.
    for (int i = 0; i < c.wagons; ++i) EXPECT_EQ(wagons->Get_Item(i)->Get_NVag(), Nth(u"1", i));
    // One past the last index fails the same way for every count, including zero.
    EXPECT_EQ(ErrorOf<EListError>([&] { wagons->Get_Item(c.wagons); }),
              "List index out of bounds (" + std::to_string(c.wagons) + ")");
    // A missing dhTrem reads as an empty string. The exact save below shows that the read added no
    // element.
    EXPECT_EQ(ferrov->Get_Trem()->Get_DhTrem(), u"");
    EXPECT_EQ(Saved(ferrov), text);
  }
}

TEST(FerrovBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  // Rejected roots: ferrov outside the namespace, another modal's root, and trem, which is a child
  // name here and not the root.
  for (const char* text : {"<ferrov/>", "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>",
                           "<trem xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadFerrovDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  // The unclosed vag is a parse error. A missing file raises the same EDOMParseError.
  WriteFile(folder.File("bad.xml"), "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><vag></ferrov>");
  EXPECT_THROW(LoadFerrovDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadFerrovDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(FerrovRoundTrip, EveryFieldSurvivesAndTheSchemaAccepts) {
  TempFolder folder;
  auto ferrov = NewFerrovDocument();
  ferrov->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkFerrovSample(FieldWalk(FieldWalk::Mode::Build), ferrov);
  ferrov->OwnerDocument()->SaveToFile(folder.File("ferrov.xml"));
  const std::string bytes = ReadFile(folder.File("ferrov.xml"));
  // rfind with position 0 only tests for a prefix. It checks that the set encoding reaches the
  // declaration and that trem comes first.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRoot + "<trem><xPref>1A23</xPref>", 0), 0u);

  // A status of 0 means the schema accepted the file. The validator's output is shown when it did
  // not.
  const auto result = ValidateWithSchema(folder.File("ferrov.xml"), "mdfeModalFerroviario_v3.00.xsd");
  EXPECT_EQ(result.status, 0) << result.output;

  auto loaded = LoadFerrovDocument(folder.WideFile("ferrov.xml"));
  WalkFerrovSample(FieldWalk(FieldWalk::Mode::Check), loaded);
  // Reloading, checking every value and saving again must reproduce the written bytes exactly.
  EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
}

TEST(FerrovRoundTrip, ReadingEveryFieldOfAForeignFileKeepsItWhole) {
  TempFolder folder;
  // This foreign file is indented and lacks dhTrem, tpVag and nSeq. A Read walk must not add them.
  // Only the whitespace outside the root may differ on save.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kRoot +
      "\n  <trem>\n    <xPref>9Z99</xPref>\n    <xOri>SP</xOri>\n    <xDest>RJ</xDest>\n    <qVag>1</qVag>\n"
      "  </trem>\n  <vag>\n    <pesoBC>10.000</pesoBC>\n    <pesoR>12.000</pesoR>\n    <serie>ABC</serie>\n"
      "    <nVag>77</nVag>\n    <TU>1.00</TU>\n  </vag>\n</ferrov>\n";
  WriteFile(folder.File("in.xml"), text);
  auto ferrov = LoadFerrovDocument(folder.WideFile("in.xml"));
  WalkFerrovSample(FieldWalk(FieldWalk::Mode::Read), ferrov);
  EXPECT_EQ(Saved(ferrov), WithoutSpaceOutsideRoot(text));
}

}  // namespace

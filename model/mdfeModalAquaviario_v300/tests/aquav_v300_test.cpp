// The waterway-modal binding: document routines, its five repeated elements,
// round trip and schema.
#include <gtest/gtest.h>

#include "model/mdfeModalAquaviario_v300/mdfeModalAquaviario_v300.h"
#include "model/xmlfw/tests/field_walk.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfeModalAquaviario_v300;

// The root start tag with the MDF-e namespace; tests append children and the closing tag.
const std::string kRoot = "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
const std::string kStart = "<?xml version=\"1.0\"?>" + kRoot;

// Serialises the whole owning document, so passing any node gives the full file.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

// Every element of the unit; each list with two items.
void WalkAquavSample(const FieldWalk& w, const std::shared_ptr<IXMLAquav>& aquav) {
  WALK_FIELD(w, aquav, Irin, u"PQ2563");
  WALK_FIELD(w, aquav, TpEmb, u"01");
  WALK_FIELD(w, aquav, CEmbar, u"EMB0001");
  WALK_FIELD(w, aquav, XEmbar, u"Balsa Rio Negro");
  WALK_FIELD(w, aquav, NViag, u"10");
  WALK_FIELD(w, aquav, CPrtEmb, u"BRMAO");
  WALK_FIELD(w, aquav, CPrtDest, u"BRSTM");
  WALK_FIELD(w, aquav, PrtTrans, u"Porto de Itacoatiara");
  WALK_FIELD(w, aquav, TpNav, u"0");
  // w.Items and w.Item let the walk decide how many items to visit and how to reach each one; the
  // sample asks for two.
  auto loading = aquav->Get_InfTermCarreg();
  for (int i = 0; i < w.Items(loading, 2); ++i) {
    auto terminal = w.Item(loading, i);
    WALK_FIELD(w, terminal, CTermCarreg, Nth(u"BRSSZ02", i));
    WALK_FIELD(w, terminal, XTermCarreg, Nth(u"Terminal de Carregamento ", i));
  }
  auto unloading = aquav->Get_InfTermDescarreg();
  for (int i = 0; i < w.Items(unloading, 2); ++i) {
    auto terminal = w.Item(unloading, i);
    WALK_FIELD(w, terminal, CTermDescarreg, Nth(u"BRSTM0", i));
    WALK_FIELD(w, terminal, XTermDescarreg, Nth(u"Terminal de Descarregamento ", i));
  }
  auto convoy = aquav->Get_InfEmbComb();
  for (int i = 0; i < w.Items(convoy, 2); ++i) {
    auto vessel = w.Item(convoy, i);
    WALK_FIELD(w, vessel, CEmbComb, Nth(u"EC", i));
    WALK_FIELD(w, vessel, XBalsa, Nth(u"Balsa ", i));
  }
  auto emptyLoads = aquav->Get_InfUnidCargaVazia();
  for (int i = 0; i < w.Items(emptyLoads, 2); ++i) {
    auto unit = w.Item(emptyLoads, i);
    WALK_FIELD(w, unit, IdUnidCargaVazia, Nth(u"ABCU123456", i));
    // The base text here is empty, so each item's type value comes from Nth and the index alone.
    WALK_FIELD(w, unit, TpUnidCargaVazia, Nth(u"", i));
  }
  auto emptyTransports = aquav->Get_InfUnidTranspVazia();
  for (int i = 0; i < w.Items(emptyTransports, 2); ++i) {
    auto unit = w.Item(emptyTransports, i);
    WALK_FIELD(w, unit, IdUnidTranspVazia, Nth(u"CARRETA", i));
    WALK_FIELD(w, unit, TpUnidTranspVazia, Nth(u"", i));
  }
}

// The list behaviour every repeated element of the unit shares: an empty list
// has no item 0, Add appends, Insert (0) goes before the host's first child.
template <class GetList, class Write, class Read>
void CheckRepeated(const char* name, GetList getList, Write write, Read read) {
  // Labels any failure with the element name, so the five calls are told apart.
  SCOPED_TRACE(name);
  auto aquav = NewAquavDocument();
  // irin is set first so the host already has a child for Insert(0) to go before; the order check
  // at the end relies on it.
  aquav->Set_Irin(u"I");
  auto list = getList(aquav);
  // An empty list raises EListError for index 0, naming the index in the message.
  EXPECT_EQ(ErrorOf<EListError>([&] { list->Get_Item(0); }), "List index out of bounds (0)");
  // Add then Insert(0) should leave "first" at index 0 and "second" at index 1, as checked below.
  write(list->Add(), u"second");
  write(list->Insert(0), u"first");
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(read(list->Get_Item(0)), u"first");
  EXPECT_EQ(read(list->Get_Item(1)), u"second");
  const std::string saved = Saved(aquav);
  // The first occurrence of the item element must come before irin, so the inserted item went in
  // front of the host's existing first child.
  EXPECT_LT(saved.find(name), saved.find("<irin>")) << saved;
  // Index 2 equals Count, so it is out of range as well.
  EXPECT_EQ(ErrorOf<EListError>([&] { list->Get_Item(2); }), "List index out of bounds (2)");
}

TEST(AquavBinding, NewDocumentIsAnEmptyAquav) {
  auto aquav = NewAquavDocument();
  EXPECT_EQ(Saved(aquav), "<?xml version=\"1.0\"?><aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  // The returned interface is backed by the unit's TXMLAquav class.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLAquav>(aquav), nullptr);
}

// Each call passes the element name, a list getter, and one text member to write and read back.
// The member differs per list, so each item class is exercised.
TEST(AquavBinding, TheFiveRepeatedElements) {
  CheckRepeated(
      "infTermCarreg", [](auto a) { return a->Get_InfTermCarreg(); },
      [](auto item, auto v) { item->Set_CTermCarreg(v); }, [](auto item) { return item->Get_CTermCarreg(); });
  CheckRepeated(
      "infTermDescarreg", [](auto a) { return a->Get_InfTermDescarreg(); },
      [](auto item, auto v) { item->Set_XTermDescarreg(v); }, [](auto item) { return item->Get_XTermDescarreg(); });
  CheckRepeated(
      "infEmbComb", [](auto a) { return a->Get_InfEmbComb(); }, [](auto item, auto v) { item->Set_XBalsa(v); },
      [](auto item) { return item->Get_XBalsa(); });
  CheckRepeated(
      "infUnidCargaVazia", [](auto a) { return a->Get_InfUnidCargaVazia(); },
      [](auto item, auto v) { item->Set_IdUnidCargaVazia(v); }, [](auto item) { return item->Get_IdUnidCargaVazia(); });
  CheckRepeated(
      "infUnidTranspVazia", [](auto a) { return a->Get_InfUnidTranspVazia(); },
      [](auto item, auto v) { item->Set_TpUnidTranspVazia(v); },
      [](auto item) { return item->Get_TpUnidTranspVazia(); });
}

TEST(AquavBinding, ItemsOfAFileInDocumentOrderAndReadingCreatesNothing) {
  TempFolder folder;
  // An infEmbComb sits between the two infTermCarreg items; the terminal list still holds both in
  // document order and skips the other element.
  const std::string text = kRoot +
                           "<irin>PQ2563</irin>"
                           "<infTermCarreg><cTermCarreg>T1</cTermCarreg><xTermCarreg>Um</xTermCarreg></infTermCarreg>"
                           "<infEmbComb><cEmbComb>E1</cEmbComb><xBalsa>B1</xBalsa></infEmbComb>"
                           "<infTermCarreg><cTermCarreg>T2</cTermCarreg><xTermCarreg>Dois</xTermCarreg></infTermCarreg>"
                           "</aquav>";
  WriteFile(folder.File("in.xml"), text);
  auto aquav = LoadAquavDocument(folder.WideFile("in.xml"));
  auto terminals = aquav->Get_InfTermCarreg();
  ASSERT_EQ(terminals->Count(), 2);
  EXPECT_EQ(terminals->Get_Item(0)->Get_XTermCarreg(), u"Um");
  EXPECT_EQ(terminals->Get_Item(1)->Get_CTermCarreg(), u"T2");
  EXPECT_EQ(aquav->Get_InfEmbComb()->Get_Item(0)->Get_XBalsa(), u"B1");
  // The lists the file lacks are empty and stay out of the document.
  EXPECT_EQ(aquav->Get_InfTermDescarreg()->Count(), 0);
  EXPECT_THROW(aquav->Get_InfTermDescarreg()->Get_Item(0), EListError);
  EXPECT_EQ(aquav->Get_InfUnidCargaVazia()->Count(), 0);
  EXPECT_THROW(aquav->Get_InfUnidCargaVazia()->Get_Item(0), EListError);
  EXPECT_EQ(aquav->Get_InfUnidTranspVazia()->Count(), 0);
  EXPECT_EQ(aquav->Get_PrtTrans(), u"");
  // Saving gives back exactly the loaded text, so neither the reads nor the empty-list lookups
  // added elements.
  EXPECT_EQ(Saved(aquav), text);
}

TEST(AquavBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  // The third root has the right name but the NF-e namespace, which the root check also refuses.
  for (const char* text : {"<aquav/>", "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>",
                           "<aquav xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadAquavDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  // An unclosed irin makes a parse error, as does a missing file.
  WriteFile(folder.File("bad.xml"), "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><irin>");
  EXPECT_THROW(LoadAquavDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadAquavDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(AquavRoundTrip, EveryFieldSurvivesAndTheSchemaAccepts) {
  TempFolder folder;
  auto aquav = NewAquavDocument();
  // Setting the encoding makes the saved declaration carry encoding UTF-8.
  aquav->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkAquavSample(FieldWalk(FieldWalk::Mode::Build), aquav);
  aquav->OwnerDocument()->SaveToFile(folder.File("aquav.xml"));
  const std::string bytes = ReadFile(folder.File("aquav.xml"));
  // rfind at position 0 tests that the bytes start with the declaration, root, irin and tpEmb.
  // Only the start of the element order is pinned here.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRoot + "<irin>PQ2563</irin><tpEmb>01</tpEmb>", 0),
            0u);

  const auto result = ValidateWithSchema(folder.File("aquav.xml"), "mdfeModalAquaviario_v3.00.xsd");
  // Status 0 from the schema check means the file validated.
  EXPECT_EQ(result.status, 0) << result.output;

  auto loaded = LoadAquavDocument(folder.WideFile("aquav.xml"));
  WalkAquavSample(FieldWalk(FieldWalk::Mode::Check), loaded);
  // Loading and saving again yields identical bytes.
  EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
}

TEST(AquavRoundTrip, ReadingEveryFieldOfAForeignFileKeepsItWhole) {
  TempFolder folder;
  // A pretty-printed file with one empty-unit item and an MMSI element that the walk never visits.
  // It lacks prtTrans, tpNav and four of the lists.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kRoot +
      "\n  <irin>PQ2563</irin>\n  <tpEmb>01</tpEmb>\n  <cEmbar>EMB1</cEmbar>\n  <xEmbar>Balsa</xEmbar>\n"
      "  <nViag>7</nViag>\n  <cPrtEmb>BRMAO</cPrtEmb>\n  <cPrtDest>BRSTM</cPrtDest>\n"
      "  <infUnidCargaVazia>\n    <idUnidCargaVazia>ABCU1234561</idUnidCargaVazia>\n"
      "    <tpUnidCargaVazia>1</tpUnidCargaVazia>\n  </infUnidCargaVazia>\n"
      "  <MMSI>710000000</MMSI>\n</aquav>\n";
  WriteFile(folder.File("in.xml"), text);
  auto aquav = LoadAquavDocument(folder.WideFile("in.xml"));
  // Read mode touches every accessor, both for the fields the file has and for those it lacks.
  WalkAquavSample(FieldWalk(FieldWalk::Mode::Read), aquav);
  // The saved text must equal the input after WithoutSpaceOutsideRoot, so the MMSI element and the
  // indentation inside the root come back.
  EXPECT_EQ(Saved(aquav), WithoutSpaceOutsideRoot(text));
}

}  // namespace

// The MDF-e binding: document routines and the behaviour of its accessors.
#include <gtest/gtest.h>

#include "model/mdfe_v300/mdfe_v300.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfe_v300;

const std::string kRoot = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
const std::string kStart = "<?xml version=\"1.0\"?>" + kRoot;

std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

std::string FixturePath() {
  return SourceFile("model/mdfe_v300/tests/data/mdfe-written-elsewhere.xml").string();
}

std::shared_ptr<IXMLTMDFe> LoadFixture() { return LoadMDFeDocument(sv::Utf8ToU16(FixturePath())); }

// A fresh document saves as a self-closing MDFe root with one default-namespace declaration and no
// encoding in the XML declaration, and the interface is backed by the concrete TXMLTMDFe.
TEST(MDFeBinding, NewDocumentIsAnEmptyRootInTheMDFeNamespace) {
  auto mdfe = NewMDFeDocument();
  EXPECT_EQ(Saved(mdfe), "<?xml version=\"1.0\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  EXPECT_EQ(mdfe->NamespaceURI(), kMDFeNamespace);
  EXPECT_NE(std::dynamic_pointer_cast<TXMLTMDFe>(mdfe), nullptr);
}

TEST(MDFeBinding, SetCUFCreatesEachElementAsTheLastChildWithoutDeclarations) {
  auto mdfe = NewMDFeDocument();
  // One chain creates three elements: Get_InfMDFe and Get_Ide create infMDFe and ide on first
  // access, and Set_CUF creates cUF.
  mdfe->Get_InfMDFe()->Get_Ide()->Set_CUF(u"35");
  EXPECT_EQ(Saved(mdfe), kStart + "<infMDFe><ide><cUF>35</cUF></ide></infMDFe></MDFe>");
  const sv::TSvXMLDOMElement* root = mdfe->DOMElement();
  ASSERT_NE(root, nullptr);
  // The loop descends by first child (infMDFe, ide, cUF). Each element must inherit the default
  // namespace with no prefix and no xmlns attribute of its own, and must be its parent's only
  // child element.
  for (const sv::TSvXMLDOMElement* el = root->FirstChildElement(); el != nullptr; el = el->FirstChildElement()) {
    EXPECT_EQ(el->Prefix(), u"");
    EXPECT_EQ(el->NamespaceURI(), kMDFeNamespace);
    EXPECT_FALSE(el->HasAttributes());
    EXPECT_EQ(el->NextSiblingElement(), nullptr);
  }
}

TEST(MDFeBinding, VersaoAndIdAreAttributesOfInfMDFe) {
  auto mdfe = NewMDFeDocument();
  auto inf = mdfe->Get_InfMDFe();
  inf->Set_Versao(u"3.00");
  inf->Set_Id(u"MDFe1");
  EXPECT_EQ(Saved(mdfe), kStart + "<infMDFe versao=\"3.00\" Id=\"MDFe1\"/></MDFe>");
  // versao and Id are written on infMDFe, so the root's attribute map still has a count of 1.
  EXPECT_EQ(mdfe->DOMElement()->AttributeMap().Count(), 1u);  // only the namespace declaration
}

TEST(MDFeBinding, NAverIsOneTextElementOfSeg) {
  auto mdfe = NewMDFeDocument();
  auto seg = mdfe->Get_InfMDFe()->Get_Seg()->Add();
  seg->Set_NAver(u"A1");
  // The second Set rewrites the existing nAver instead of adding another, so only A2 remains.
  seg->Set_NAver(u"A2");
  EXPECT_EQ(seg->Get_NAver(), u"A2");
  EXPECT_EQ(Saved(mdfe), kStart + "<infMDFe><seg><nAver>A2</nAver></seg></infMDFe></MDFe>");
}

TEST(MDFeBinding, ListsAddInsertAndItems) {
  auto mdfe = NewMDFeDocument();
  auto inf = mdfe->Get_InfMDFe();
  auto towns = inf->Get_Ide()->Get_InfMunCarrega();
  // Get_Item on an empty list throws EListError, and the message carries the requested index.
  EXPECT_EQ(ErrorOf<EListError>([&] { towns->Get_Item(0); }), "List index out of bounds (0)");
  auto town = towns->Add();
  // Comparing the shared pointers shows that Get_Item(0) returns the same object that Add
  // returned.
  EXPECT_EQ(towns->Get_Item(0), town);

  auto segs = inf->Get_Seg();
  segs->Add()->Set_NApol(u"first");
  segs->Add()->Set_NApol(u"second");
  EXPECT_EQ(segs->Count(), 2);
  EXPECT_EQ(segs->Get_Item(1)->Get_NApol(), u"second");

  // Items that follow other children: Insert(0) goes before infMDFe's first child.
  inf->Get_Tot()->Set_VCarga(u"1.00");
  inf->Get_Lacres()->Add()->Set_NLacre(u"L2");
  // The order before this call is ide, seg, seg, tot, lacres(L2). Insert(0) puts the new lacres
  // before ide, not beside the existing lacres.
  inf->Get_Lacres()->Insert(0)->Set_NLacre(u"L1");
  EXPECT_EQ(Saved(mdfe), kStart +
                             "<infMDFe><lacres><nLacre>L1</nLacre></lacres>"
                             "<ide><infMunCarrega/></ide><seg><nApol>first</nApol></seg><seg><nApol>second</nApol></seg>"
                             "<tot><vCarga>1.00</vCarga></tot><lacres><nLacre>L2</nLacre></lacres></infMDFe></MDFe>");
  // Items are counted among lacres elements only, so L1 is item 0 even though L2 was added first.
  EXPECT_EQ(inf->Get_Lacres()->Get_Item(0)->Get_NLacre(), u"L1");
}

TEST(MDFeBinding, StringListOfNAver) {
  // No accessor of this generation returns it; a seg can still host one.
  auto mdfe = NewMDFeDocument();
  // Casting up to TXMLNode exposes CreateCollection, which IXMLSeg does not offer.
  auto seg = std::dynamic_pointer_cast<TXMLNode>(std::shared_ptr<IXMLSeg>(mdfe->Get_InfMDFe()->Get_Seg()->Add()));
  // This builds a string list over seg's nAver children from the TXMLNAverList factory, a null
  // second argument and the element name nAver.
  auto list = As<IXMLNAverList>(seg->CreateCollection(&CreateList<TXMLNAverList>, nullptr, u"nAver"));
  list->Add(u"B");
  list->Insert(0, u"A");
  EXPECT_EQ(list->Get_Item(0), u"A");
  EXPECT_EQ(list->Get_Item(1), u"B");
  // The single-text accessor reads the first nAver element, the one the list inserted at index 0,
  // so both views share the same elements.
  EXPECT_EQ(std::dynamic_pointer_cast<IXMLSeg>(std::shared_ptr<TXMLNode>(seg))->Get_NAver(), u"A");
}

TEST(MDFeBinding, ReadingAFileWrittenElsewhere) {
  auto mdfe = LoadFixture();
  auto inf = mdfe->Get_InfMDFe();
  // Two nAver: the first is read.
  EXPECT_EQ(inf->Get_Seg()->Get_Item(0)->Get_NAver(), u"PRIMEIRA");
  auto partial = inf->Get_InfDoc()->Get_InfMunDescarga()->Get_Item(0)->Get_InfCTe()->Get_Item(0)->Get_InfEntregaParcial();
  EXPECT_EQ(partial->Get_QtdTotal(), u"10.0000");
  EXPECT_EQ(partial->Get_QtdParcial(), u"4.0000");
  auto authorized = inf->Get_AutXML();
  // The ASSERT stops the test before Get_Item(2) when fewer than three autXML are read. Each one
  // holds either a CNPJ or a CPF.
  ASSERT_EQ(authorized->Count(), 3);
  EXPECT_EQ(authorized->Get_Item(0)->Get_CNPJ(), u"11111111000191");
  EXPECT_EQ(authorized->Get_Item(1)->Get_CPF(), u"22222222222");
  EXPECT_EQ(authorized->Get_Item(2)->Get_CNPJ(), u"33333333000191");
  // The enveloped signature lies in the XML-DSig namespace: not this binding's Signature.
  auto signature = mdfe->Get_Signature();
  // No Signature exists in the MDF-e namespace, so the accessor wraps no element. Reads through
  // it, including nested SignedInfo and Reference, give empty strings.
  EXPECT_EQ(signature->DOMElement(), nullptr);
  EXPECT_EQ(signature->Get_Id(), u"");
  EXPECT_EQ(signature->Get_SignedInfo()->Get_Reference()->Get_URI(), u"");
  // Non-ASCII text and an escaped ampersand come back decoded as UTF-16.
  EXPECT_EQ(inf->Get_Emit()->Get_EnderEmit()->Get_XLgr(), u"Rua das Acácias");
  EXPECT_EQ(inf->Get_Emit()->Get_XNome(), u"Transportadora Exemplo & Filhos Ltda");
}

TEST(MDFeBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  const struct {
    const char* text;
    // When true, the file parses but its root has the wrong name or namespace, which gives
    // EIntfCastError. When false, the XML is malformed, which gives EDOMParseError.
    bool castError;
  } cases[] = {
      {"<MDFe><infMDFe/></MDFe>", true},
      {"<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>", true},
      {"<MDFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", true},
      {"<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe></MDFe>", false},
  };
  for (const auto& c : cases) {
    // Every case overwrites the same file.
    WriteFile(folder.File("in.xml"), c.text);
    if (c.castError) {
      EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadMDFeDocument(folder.WideFile("in.xml")); }),
                "Interface not supported")
          << c.text;
    } else {
      EXPECT_THROW(LoadMDFeDocument(folder.WideFile("in.xml")), EDOMParseError) << c.text;
    }
  }
  // A file that was never written raises a parse error, not a cast error.
  EXPECT_THROW(LoadMDFeDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

}  // namespace

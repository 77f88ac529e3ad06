// The road-modal binding: document routines, accessors, round trip and schema.
#include <gtest/gtest.h>

#include "model/mdfeModalRodoviario_v300/tests/rodo_sample.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfeModalRodoviario_v300;

// The opening that a new rodo document saves: a declaration without encoding, then the namespaced
// root.
const std::string kStart = "<?xml version=\"1.0\"?><rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";

// Serialises the whole owning document of any node.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

TEST(RodoBinding, NewDocumentIsAnEmptyRodo) {
  EXPECT_EQ(Saved(NewRodoDocument()), "<?xml version=\"1.0\"?><rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
}

TEST(RodoBinding, PaymentComponentPath) {
  auto rodo = NewRodoDocument();
  // One chained call creates infANTT, one infPag and one Comp. The output shows each appears once,
  // nested as declared.
  rodo->Get_InfANTT()->Get_InfPag()->Add()->Get_Comp()->Add()->Set_TpComp(u"01");
  EXPECT_EQ(Saved(rodo), kStart + "<infANTT><infPag><Comp><tpComp>01</tpComp></Comp></infPag></infANTT></rodo>");
}

TEST(RodoBinding, ValePedIsACollectionOfDisp) {
  auto rodo = NewRodoDocument();
  auto vouchers = rodo->Get_InfANTT()->Get_ValePed();
  // An empty collection throws for index 0 rather than creating a disp.
  EXPECT_EQ(ErrorOf<EListError>([&] { vouchers->Get_Disp(0); }), "List index out of bounds (0)");
  // Reaching infANTT and valePed without writing created nothing. The root is still empty, so
  // kStart loses its closing ">" and gains "/>".
  EXPECT_EQ(Saved(rodo), kStart.substr(0, kStart.size() - 1) + "/>");
  auto disp = vouchers->Add();
  // Add returns the very node later returned by Get_Disp(0).
  EXPECT_EQ(vouchers->Get_Disp(0), disp);
  // Insert(0) puts the new disp before the added one, so CNPJForn 1 precedes 2 in the output.
  vouchers->Insert(0)->Set_CNPJForn(u"1");
  disp->Set_CNPJForn(u"2");
  EXPECT_EQ(vouchers->Count(), 2);
  EXPECT_EQ(Saved(rodo), kStart + "<infANTT><valePed><disp><CNPJForn>1</CNPJForn></disp>"
                                  "<disp><CNPJForn>2</CNPJForn></disp></valePed></infANTT></rodo>");
}

TEST(RodoBinding, SecondCondutorIsNeverRead) {
  TempFolder folder;
  WriteFile(folder.File("in.xml"),
            "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><veicTracao>"
            "<condutor><xNome>Primeiro</xNome><CPF>1</CPF></condutor>"
            "<condutor><xNome>Segundo</xNome><CPF>2</CPF></condutor></veicTracao></rodo>");
  auto rodo = LoadRodoDocument(folder.WideFile("in.xml"));
  // Only the first condutor is reachable. Writing changes it alone, and the second is saved
  // untouched.
  EXPECT_EQ(rodo->Get_VeicTracao()->Get_Condutor()->Get_XNome(), u"Primeiro");
  rodo->Get_VeicTracao()->Get_Condutor()->Set_CPF(u"9");
  EXPECT_EQ(Saved(rodo), "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><veicTracao>"
                         "<condutor><xNome>Primeiro</xNome><CPF>9</CPF></condutor>"
                         "<condutor><xNome>Segundo</xNome><CPF>2</CPF></condutor></veicTracao></rodo>");
}

// Prop is one declared class reached from both vehicle types, and each access yields TXMLProp.
TEST(RodoBinding, PropIsRegisteredUnderBothVehicles) {
  auto rodo = NewRodoDocument();
  auto tractorProp = rodo->Get_VeicTracao()->Get_Prop();
  auto trailerProp = rodo->Get_VeicReboque()->Add()->Get_Prop();
  EXPECT_NE(std::dynamic_pointer_cast<TXMLProp>(tractorProp), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TXMLProp>(trailerProp), nullptr);
}

TEST(RodoBinding, LoadRejectsOtherRoots) {
  TempFolder folder;
  // A rodo root without the namespace is rejected, as is the namespaced MDFe root.
  for (const char* text : {"<rodo/>", "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadRodoDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  // A truncated tag fails to parse. A missing file fails with the same error.
  WriteFile(folder.File("bad.xml"), "<rodo");
  EXPECT_THROW(LoadRodoDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadRodoDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(RodoRoundTrip, EveryFieldSurvivesAndTheSchemaAccepts) {
  TempFolder folder;
  auto rodo = NewRodoDocument();
  rodo->OwnerDocument()->SetEncoding(u"UTF-8");
  mdfe::test::WalkRodoSample(FieldWalk(FieldWalk::Mode::Build), rodo);
  rodo->OwnerDocument()->SaveToFile(folder.File("rodo.xml"));
  const std::string bytes = ReadFile(folder.File("rodo.xml"));
  // rfind at position 0 is a prefix test. It shows the set encoding reaches the declaration.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", 0), 0u);

  // A status of 0 means the road-modal schema accepted the built file.
  const auto result = mdfe::test::ValidateWithSchema(folder.File("rodo.xml"), "mdfeModalRodoviario_v3.00.xsd");
  EXPECT_EQ(result.status, 0) << result.output;

  auto loaded = LoadRodoDocument(folder.WideFile("rodo.xml"));
  mdfe::test::WalkRodoSample(FieldWalk(FieldWalk::Mode::Check), loaded);
  // Reloading, checking every value and saving again must give back the same bytes.
  EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
}

TEST(RodoRoundTrip, ReadingEveryFieldOfAForeignFileKeepsItWhole) {
  TempFolder folder;
  // This foreign file has an infContrato unknown to the binding, two condutor elements and many
  // absent fields. A Read walk must leave it unchanged, except for whitespace outside the root.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\n"
      "  <infANTT>\n    <RNTRC>12345678</RNTRC>\n    <infContratante><CPF>12345678909</CPF>"
      "<infContrato><NroContrato>1</NroContrato><vContratoGlobal>10.00</vContratoGlobal></infContrato>"
      "</infContratante>\n  </infANTT>\n"
      "  <veicTracao>\n    <placa>ABC1234</placa>\n    <tara>1</tara>\n"
      "    <condutor><xNome>A</xNome><CPF>1</CPF></condutor>\n    <condutor><xNome>B</xNome><CPF>2</CPF></condutor>\n"
      "    <tpRod>01</tpRod>\n    <tpCar>00</tpCar>\n  </veicTracao>\n</rodo>";
  WriteFile(folder.File("in.xml"), text);
  auto rodo = LoadRodoDocument(folder.WideFile("in.xml"));
  mdfe::test::WalkRodoSample(FieldWalk(FieldWalk::Mode::Read), rodo);
  EXPECT_EQ(Saved(rodo), mdfe::test::WithoutSpaceOutsideRoot(text));
}

}  // namespace

// The older generation of the MDF-e binding: what it lacks, documents of the
// newer generation read through it, round trip and schema.
#include <gtest/gtest.h>

#include <string>

#include "model/mdfeModalRodoviario_v300_older/mdfeModalRodoviario_v300_older.h"
#include "model/mdfeModalRodoviario_v300/tests/rodo_sample_walk.h"
#include "model/mdfe_v300/tests/mdfe_sample.h"
#include "model/mdfe_v300/tests/schema_ready.h"
#include "model/mdfe_v300_older/mdfe_v300_older.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfe_v300_older;

// What this generation lacks (the sample walk follows what the interfaces offer).
template <class T> concept HasInfMDFeSupl = requires(T& t) { t.Get_InfMDFeSupl(); };
// Each concept holds when T has the named getter. The static_asserts below make the build fail if
// an interface of this generation gains one.
template <class T> concept HasProdPred = requires(T& t) { t.Get_ProdPred(); };
template <class T> concept HasInfRespTec = requires(T& t) { t.Get_InfRespTec(); };
template <class T> concept HasIndCarregaPosterior = requires(T& t) { t.Get_IndCarregaPosterior(); };
template <class T> concept HasCPF = requires(T& t) { t.Get_CPF(); };
template <class T> concept HasInfEntregaParcial = requires(T& t) { t.Get_InfEntregaParcial(); };
static_assert(!HasInfMDFeSupl<IXMLTMDFe>);
static_assert(!HasProdPred<IXMLInfMDFe> && !HasInfRespTec<IXMLInfMDFe>);
static_assert(!HasIndCarregaPosterior<IXMLIde>);
static_assert(!HasCPF<IXMLEmit>);
static_assert(!HasInfEntregaParcial<IXMLInfCTe>);
// autXML is one child; seg keeps nAver as one text element.
static_assert(std::is_same_v<decltype(std::declval<IXMLInfMDFe&>().Get_AutXML()), std::shared_ptr<IXMLAutXML>>);
// seg still exposes nAver as one text element that is set from a u16string.
static_assert(requires(IXMLSeg& seg) { seg.Set_NAver(std::u16string()); });

const std::string kRoot = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";

std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

// With bindingSignature false, the walk leaves out the binding's own Signature so that an XML-DSig
// one can be appended instead.
std::shared_ptr<IXMLTMDFe> BuildSample(bool bindingSignature) {
  auto mdfe = NewMDFeDocument();
  mdfe->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkMDFeTree(FieldWalk(FieldWalk::Mode::Build), mdfe, {.bindingSignature = bindingSignature});
  return mdfe;
}

// The older road-modal part, built through its own binding, under infModal.
void PlaceRodoInInfModal(const std::shared_ptr<IXMLTMDFe>& mdfe) {
  auto rodo = mdfeModalRodoviario_v300_older::NewRodoDocument();
  WalkRodoTree(FieldWalk(FieldWalk::Mode::Build), rodo);
  PlaceModalIn(*mdfe->Get_InfMDFe()->Get_InfModal()->DOMElement(), *rodo->DOMElement());
}

// Only the first occurrence is replaced. The ASSERT returns from this helper, not from the test,
// but it still marks the test failed.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(MDFeOlderBinding, NewDocumentIsAnEmptyMDFe) {
  auto mdfe = NewMDFeDocument();
  EXPECT_EQ(Saved(mdfe), "<?xml version=\"1.0\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  EXPECT_NE(std::dynamic_pointer_cast<TXMLTMDFe>(mdfe), nullptr);
}

TEST(MDFeOlderBinding, ANewerDocumentLoadsAndItsNewerElementsStayUntouched) {
  TempFolder folder;
  auto newer = mdfe_v300::NewMDFeDocument();
  newer->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkMDFeSample(FieldWalk(FieldWalk::Mode::Build), newer);
  newer->OwnerDocument()->SaveToFile(folder.File("newer.xml"));
  const std::string bytes = ReadFile(folder.File("newer.xml"));
  // This confirms that the newer-only elements are really in the bytes. Otherwise the byte
  // comparison below would not show that they survive.
  for (const char* element : {"<infMDFeSupl>", "<prodPred>", "<infRespTec>", "<infEntregaParcial>",
                              "<indCarregaPosterior>"})
    ASSERT_NE(bytes.find(element), std::string::npos) << element;

  auto mdfe = LoadMDFeDocument(folder.WideFile("newer.xml"));
  // Everything this generation knows reads as written (of the two autXML, the first).
  WalkMDFeTree(FieldWalk(FieldWalk::Mode::Check), mdfe);
  // Reading every known field created nothing, so the saved bytes still equal the newer file,
  // including elements this binding cannot see.
  EXPECT_EQ(Saved(mdfe), bytes);
  // Writing through it changes only what it writes.
  mdfe->Get_InfMDFe()->Get_Emit()->Set_XFant(u"Outro Nome");
  mdfe->Get_InfMDFe()->Get_AutXML()->Set_CNPJ(u"99999999000191");
  std::string expected = bytes;
  // Setting an existing element rewrites its text in place. The "<" in the original text was saved
  // as "&lt;", while ">" was left unescaped.
  Replace(expected, "<xFant>Exemplo &lt;Cargas></xFant>", "<xFant>Outro Nome</xFant>");
  // Only the first autXML changes, because AutXML is a single child here.
  Replace(expected, "<autXML><CNPJ>11222333000181</CNPJ>", "<autXML><CNPJ>99999999000191</CNPJ>");
  EXPECT_EQ(Saved(mdfe), expected);
}

TEST(MDFeOlderBinding, EmitNeverTouchesCPFNorIdeIndCarregaPosterior) {
  TempFolder folder;
  // emit holds a CPF, an IE and a name but no CNPJ, xFant or enderEmit. ide ends with the newer
  // indCarregaPosterior.
  const std::string start = kRoot + "<infMDFe><ide><cUF>35</cUF><indCanalVerde>1</indCanalVerde>"
                                    "<indCarregaPosterior>1</indCarregaPosterior></ide>"
                                    "<emit><CPF>12345678909</CPF><IE>ISENTO</IE><xNome>Maria</xNome>";
  const std::string end = "</emit></infMDFe></MDFe>";
  WriteFile(folder.File("in.xml"), start + end);
  auto mdfe = LoadMDFeDocument(folder.WideFile("in.xml"));
  auto emit = mdfe->Get_InfMDFe()->Get_Emit();
  auto ide = mdfe->Get_InfMDFe()->Get_Ide();
  EXPECT_EQ(emit->Get_CNPJ(), u"");
  EXPECT_EQ(emit->Get_IE(), u"ISENTO");
  EXPECT_EQ(emit->Get_XNome(), u"Maria");
  EXPECT_EQ(emit->Get_XFant(), u"");
  // Reading through the absent enderEmit returns an empty string and adds no element, as the
  // unchanged save below shows.
  EXPECT_EQ(emit->Get_EnderEmit()->Get_XLgr(), u"");
  EXPECT_EQ(ide->Get_IndCanalVerde(), u"1");
  EXPECT_EQ(Saved(mdfe), start + end);
  // Writing every field of emit, and the last one of ide, leaves both alone.
  emit->Set_CNPJ(u"12345678000195");
  emit->Set_IE(u"123");
  emit->Set_XNome(u"Ana");
  emit->Set_XFant(u"F");
  ide->Set_IndCanalVerde(u"0");
  // IE, xNome and indCanalVerde are rewritten in place. CNPJ and xFant did not exist, so they are
  // appended after xNome. CPF and indCarregaPosterior are kept as read.
  EXPECT_EQ(Saved(mdfe), kRoot +
                             "<infMDFe><ide><cUF>35</cUF><indCanalVerde>0</indCanalVerde>"
                             "<indCarregaPosterior>1</indCarregaPosterior></ide>"
                             "<emit><CPF>12345678909</CPF><IE>123</IE><xNome>Ana</xNome>"
                             "<CNPJ>12345678000195</CNPJ><xFant>F</xFant></emit></infMDFe></MDFe>");
}

TEST(MDFeOlderBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  // These cases cover a root with no namespace, a different root name (rodo), and the mdfeProc
  // wrapper; all three give a cast error.
  for (const char* text : {"<MDFe><infMDFe/></MDFe>", "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>",
                           "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadMDFeDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  // An unclosed infMDFe fails parsing, as does a file never written to the folder.
  WriteFile(folder.File("bad.xml"), kRoot + "<infMDFe>");
  EXPECT_THROW(LoadMDFeDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadMDFeDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(MDFeOlderRoundTrip, EveryFieldSurvivesSaveAndLoad) {
  TempFolder folder;
  BuildSample(true)->OwnerDocument()->SaveToFile(folder.File("mdfe.xml"));
  const std::string bytes = ReadFile(folder.File("mdfe.xml"));
  // A match at position 0 means the bytes start with the XML declaration (now carrying encoding
  // UTF-8), the root, and infMDFe with versao 3.00.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRoot + "<infMDFe versao=\"3.00\"", 0), 0u);
  auto loaded = LoadMDFeDocument(folder.WideFile("mdfe.xml"));
  WalkMDFeTree(FieldWalk(FieldWalk::Mode::Check), loaded);
  EXPECT_EQ(Saved(loaded), bytes);
}

TEST(MDFeOlderRoundTrip, WithItsRoadPartAndAnXMLDSigSignatureTheSchemaAccepts) {
  TempFolder folder;
  auto mdfe = BuildSample(false);
  PlaceRodoInInfModal(mdfe);
  AppendDSigSignature(*mdfe->DOMElement(), kSampleId);
  mdfe->OwnerDocument()->SaveToFile(folder.File("signed.xml"));
  const auto result = ValidateWithSchema(folder.File("signed.xml"), "mdfe_v3.00.xsd");
  // xmllint's exit status is 0 only when the road part, the XML-DSig signature and every field
  // satisfy the schema.
  EXPECT_EQ(result.status, 0) << result.output;
  auto loaded = LoadMDFeDocument(folder.WideFile("signed.xml"));
  // The check walk is told to expect no binding Signature, matching how the document was built.
  WalkMDFeTree(FieldWalk(FieldWalk::Mode::Check), loaded, {.bindingSignature = false});
}

TEST(MDFeOlderRoundTrip, TheBindingsOwnSignatureIsNoXMLDSigSignature) {
  TempFolder folder;
  auto mdfe = BuildSample(true);
  PlaceRodoInInfModal(mdfe);
  mdfe->OwnerDocument()->SaveToFile(folder.File("mdfe.xml"));
  const auto result = ValidateWithSchema(folder.File("mdfe.xml"), "mdfe_v3.00.xsd");
  EXPECT_NE(result.status, 0);
  // The schema rejects a Signature element in the MDF-e namespace; xmllint names it by its
  // qualified name.
  EXPECT_NE(result.output.find("{http://www.portalfiscal.inf.br/mdfe}Signature"), std::string::npos) << result.output;
}

}  // namespace

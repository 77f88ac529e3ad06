// The batch message: its sample file read through the batch's own MDF-e tree
// (infMDFe and seg as the processed document has them, a single
// infMunDescarga with single documents under it), the first MDFe of a larger
// batch, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/enviMDFe_v300/enviMDFe_v300.h"
#include "model/retEnviMDFe_v300/retEnviMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace enviMDFe_v300;

// One sample path serves the field walk, the variant-class test and the larger-batch test, which
// copies text out of this file.
std::string SampleFile() { return UnitData("enviMDFe_v300", "enviMDFe.xml"); }

// Walks ide; its loading towns and route states are lists, each walked with 1 as the expected item
// count.
void WalkIde(const FieldWalk& w, const std::shared_ptr<IXMLIde>& ide) {
  WALK_FIELD(w, ide, CUF, u"35");
  WALK_FIELD(w, ide, TpAmb, u"2");
  WALK_FIELD(w, ide, TpEmit, u"1");
  WALK_FIELD(w, ide, Mod, u"58");
  WALK_FIELD(w, ide, Serie, u"1");
  WALK_FIELD(w, ide, NMDF, u"123");
  WALK_FIELD(w, ide, CMDF, u"12345678");
  WALK_FIELD(w, ide, CDV, u"0");
  WALK_FIELD(w, ide, Modal, u"1");
  WALK_FIELD(w, ide, DhEmi, u"2025-12-15T10:30:00-03:00");
  WALK_FIELD(w, ide, TpEmis, u"1");
  WALK_FIELD(w, ide, ProcEmi, u"0");
  WALK_FIELD(w, ide, VerProc, u"Orquelin 1.0");
  WALK_FIELD(w, ide, UFIni, u"SP");
  WALK_FIELD(w, ide, UFFim, u"RJ");
  auto towns = ide->Get_InfMunCarrega();
  for (int i = 0; i < w.Items(towns, 1); ++i) {
    WALK_FIELD(w, w.Item(towns, i), CMunCarrega, u"3550308");
    WALK_FIELD(w, w.Item(towns, i), XMunCarrega, u"São Paulo");
  }
  auto route = ide->Get_InfPercurso();
  for (int i = 0; i < w.Items(route, 1); ++i) WALK_FIELD(w, w.Item(route, i), UFPer, u"MG");
}

void WalkEmit(const FieldWalk& w, const std::shared_ptr<IXMLEmit>& emit) {
  WALK_FIELD(w, emit, CNPJ, u"11222333000181");
  WALK_FIELD(w, emit, IE, u"110042490114");
  WALK_FIELD(w, emit, XNome, u"TRANSPORTES EXEMPLO LTDA");
  WALK_FIELD(w, emit, XFant, u"Exemplo Cargas & Mudanças");
  auto address = emit->Get_EnderEmit();
  WALK_FIELD(w, address, XLgr, u"Avenida Paulista");
  WALK_FIELD(w, address, Nro, u"1000");
  WALK_FIELD(w, address, XBairro, u"Bela Vista");
  WALK_FIELD(w, address, CMun, u"3550308");
  WALK_FIELD(w, address, XMun, u"São Paulo");
  WALK_FIELD(w, address, CEP, u"01310100");
  WALK_FIELD(w, address, UF, u"SP");
  WALK_FIELD(w, address, Fone, u"1133334444");
}

// The first infMunDescarga, with its first infCTe and infNFe; the second town
// of the sample is never reached.
void WalkInfDoc(const FieldWalk& w, const std::shared_ptr<IXMLInfDoc>& infDoc) {
  // In this variant infDoc holds one infMunDescarga child, so the getter returns a node, not a
  // list.
  auto town = infDoc->Get_InfMunDescarga();
  WALK_FIELD(w, town, CMunDescarga, u"3304557");
  WALK_FIELD(w, town, XMunDescarga, u"Rio de Janeiro");
  auto cte = town->Get_InfCTe();
  WALK_FIELD(w, cte, ChCTe, u"35251211222333000181570010000007891987654321");
  // Quantities are TEXT fields compared as written, so the sample's four decimal places must stay.
  WALK_FIELD(w, cte->Get_InfEntregaParcial(), QtdTotal, u"10.0000");
  WALK_FIELD(w, cte->Get_InfEntregaParcial(), QtdParcial, u"4.0000");
  WALK_FIELD(w, town->Get_InfNFe(), ChNFe, u"35251211222333000181550010000004561987654320");
  WALK_FIELD(w, town->Get_InfMDFeTransp(), ChMDFe, u"");
}

void WalkSeg(const FieldWalk& w, const std::shared_ptr<IXMLSeg>& seg) {
  WALK_FIELD(w, seg->Get_InfResp(), RespSeg, u"1");
  WALK_FIELD(w, seg->Get_InfResp(), CNPJ, u"11222333000181");
  WALK_FIELD(w, seg->Get_InfSeg(), XSeg, u"Seguradora Exemplo");
  WALK_FIELD(w, seg->Get_InfSeg(), CNPJ, u"44555666000199");
  WALK_FIELD(w, seg, NApol, u"APOLICE-123");
  auto numbers = seg->Get_NAver();
  // ASSERT ends the walk when nAver does not hold exactly two strings, before Get_Item(1) is
  // called.
  ASSERT_EQ(numbers->Count(), 2);
  EXPECT_EQ(numbers->Get_Item(0), u"AVERBACAO-1");
  EXPECT_EQ(numbers->Get_Item(1), u"AVERBACAO-2");
}

// Walks the batch top-down: first the batch fields, then the first MDFe's infMDFe block by block,
// then its supplement and signature.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTEnviMDFe>& batch) {
  WALK_FIELD(w, batch, Versao, u"3.00");
  WALK_FIELD(w, batch, IdLote, u"000000000000042");
  // Get_MDFe yields a single MDFe, the first of the batch, as the larger-batch test shows.
  auto mdfe = batch->Get_MDFe();
  auto inf = mdfe->Get_InfMDFe();
  WALK_FIELD(w, inf, Versao, u"3.00");
  WALK_FIELD(w, inf, Id, u"MDFe35251211222333000181580010000001231123456780");
  WalkIde(w, inf->Get_Ide());
  WalkEmit(w, inf->Get_Emit());
  WALK_FIELD(w, inf->Get_InfModal(), VersaoModal, u"3.00");
  WalkInfDoc(w, inf->Get_InfDoc());
  auto segs = inf->Get_Seg();
  // seg is a list in this variant, walked with 1 as the expected count; nAver inside it is a
  // string list.
  for (int i = 0; i < w.Items(segs, 1); ++i) WalkSeg(w, w.Item(segs, i));
  auto tot = inf->Get_Tot();
  WALK_FIELD(w, tot, QCTe, u"1");
  WALK_FIELD(w, tot, QNFe, u"2");
  WALK_FIELD(w, tot, VCarga, u"15000.00");
  WALK_FIELD(w, tot, CUnid, u"01");
  WALK_FIELD(w, tot, QCarga, u"12000.0000");
  auto seals = inf->Get_Lacres();
  for (int i = 0; i < w.Items(seals, 1); ++i) WALK_FIELD(w, w.Item(seals, i), NLacre, u"LACRE-1");
  // autXML is one child: the first of the two.
  WALK_FIELD(w, inf->Get_AutXML(), CNPJ, u"77888999000155");
  WALK_FIELD(w, inf->Get_AutXML(), CPF, u"");
  WALK_FIELD(w, inf->Get_InfAdic(), InfCpl, u"Carga paletizada; manusear com cuidado.");
  WALK_FIELD(w, mdfe->Get_InfMDFeSupl(), QrCodMDFe,
             u"https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=35251211222333000181580010000001231123456780"
             u"&tpAmb=2");
  // The enveloped signature lies in the XML-DSig namespace: not the binding's Signature.
  EXPECT_EQ(mdfe->Get_Signature()->DOMElement(), nullptr);
}

TEST(EnviMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEnviMDFeDocument, WalkSample, SampleFile(), "enviMDFe_v3.00.xsd");
}

TEST(EnviMDFeBinding, TheBatchHasItsOwnVariantClasses) {
  // The sample path is UTF-8 while the load routine takes a UTF-16 name, hence the conversion.
  auto inf = LoadEnviMDFeDocument(sv::Utf8ToU16(SampleFile()))->Get_MDFe()->Get_InfMDFe();
  // The unqualified TXML names resolve to this unit's namespace, so each cast checks that the node
  // comes from the batch's own class of that name.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLInfMDFe>(inf), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TXMLAutXML>(inf->Get_AutXML()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TXMLNAverList>(inf->Get_Seg()->Get_Item(0)->Get_NAver()), nullptr);
  auto town = inf->Get_InfDoc()->Get_InfMunDescarga();
  EXPECT_NE(std::dynamic_pointer_cast<TXMLInfMunDescarga>(town), nullptr);
  // infEntregaParcial is not among the changed names, yet it too is reached as this unit's class.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLInfEntregaParcial>(town->Get_InfCTe()->Get_InfEntregaParcial()), nullptr);
}

TEST(EnviMDFeBinding, OnlyTheFirstMDFeOfALargerBatchIsReached) {
  // The batch builder writes up to 50 MDFe as text; the binding reads the
  // first. The published schema takes one MDFe per batch.
  std::string text = ReadFile(SampleFile());
  // The search includes the two indenting spaces, so start points at the line's indentation and
  // the copy keeps the sample's layout.
  const std::size_t start = text.find("  <MDFe>");
  // end lies just past the first closing MDFe tag and its newline, so the copy spans the whole
  // first MDFe, lines included.
  const std::size_t end = text.find("</MDFe>\n") + std::string("</MDFe>\n").size();
  std::string second = text.substr(start, end - start);
  // 16 is the length of "<nMDF>123</nMDF>"; the copy gets number 124 so the two MDFe can be told
  // apart.
  second.replace(second.find("<nMDF>123</nMDF>"), 16, "<nMDF>124</nMDF>");
  // Inserting at end places the copy directly after the first MDFe, as a sibling inside enviMDFe.
  text.insert(end, second);
  TempFolder folder;
  WriteFile(folder.File("lote.xml"), text);
  auto batch = LoadEnviMDFeDocument(folder.WideFile("lote.xml"));
  // The value 123 proves the binding reaches the first MDFe, not the appended one.
  EXPECT_EQ(batch->Get_MDFe()->Get_InfMDFe()->Get_Ide()->Get_NMDF(), u"123");
  EXPECT_EQ(batch->ChildNodes()->Count(), 3);  // idLote and the two MDFe
  // The binding loads the two-MDFe batch, but the schema refuses it, with a non-zero status and a
  // message naming the unexpected MDFe element.
  const auto verdict = ValidateWithSchema(folder.File("lote.xml"), "enviMDFe_v3.00.xsd");
  EXPECT_NE(verdict.status, 0);
  EXPECT_NE(verdict.output.find("MDFe': This element is not expected"), std::string::npos) << verdict.output;
}

TEST(EnviMDFeBinding, OnlyItsRootLoads) {
  const std::string response = UnitData("retEnviMDFe_v300", "retEnviMDFe.xml");
  // The retEnviMDFe response must fail here on its root alone: the next line loads the same file
  // through its own unit without error.
  ExpectOnlyItsRootLoads(LoadEnviMDFeDocument, "enviMDFe", response);
  EXPECT_NO_THROW(retEnviMDFe_v300::LoadRetEnviMDFeDocument(sv::Utf8ToU16(response)));
}

}  // namespace

// The payment-of-operation event's detail: its sample file (two payments, one
// with instalments and one without), a document built through New, the root
// check of its load routine, and its payment classes, which are the road-modal
// unit's.
#include <gtest/gtest.h>

#include "model/evPagtoOperMDFe_v300/evPagtoOperMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace evPagtoOperMDFe_v300;

// Fills or checks the first payment: a payee named with a CPF, two components whose values add up
// to the contract (150.00 + 2350.00 = 2500.00), two instalments of 1250.00 each, and bank and
// agency codes.
void WalkFirstPayment(const FieldWalk& w, const std::shared_ptr<IXMLInfPag>& pag) {
  WALK_FIELD(w, pag, XNome, u"Transportes Exemplo Ltda");
  WALK_FIELD(w, pag, CPF, u"12345678909");
  auto components = pag->Get_Comp();
  // The loop runs to the count Items answers, not the literal 2, so a shorter list is walked only
  // as far as it goes.
  for (int k = 0; k < w.Items(components, 2); ++k) {
    auto comp = w.Item(components, k);
    WALK_FIELD(w, comp, TpComp, k == 0 ? u"01" : u"04");
    WALK_FIELD(w, comp, VComp, k == 0 ? u"150.00" : u"2350.00");
    // Only the first component carries a description.
    if (k == 0) WALK_FIELD(w, comp, XComp, u"Vale-pedágio");
  }
  WALK_FIELD(w, pag, VContrato, u"2500.00");
  WALK_FIELD(w, pag, IndPag, u"1");
  auto terms = pag->Get_InfPrazo();
  for (int k = 0; k < w.Items(terms, 2); ++k) {
    auto term = w.Item(terms, k);
    WALK_FIELD(w, term, NParcela, k == 0 ? u"001" : u"002");
    WALK_FIELD(w, term, DVenc, k == 0 ? u"2025-12-20" : u"2026-01-20");
    WALK_FIELD(w, term, VParcela, u"1250.00");
  }
  auto bank = pag->Get_InfBanc();
  WALK_FIELD(w, bank, CodBanco, u"001");
  WALK_FIELD(w, bank, CodAgencia, u"1234-5");
}

// The second payment is a company's (CNPJ) with one component and no instalments.
void WalkSecondPayment(const FieldWalk& w, const std::shared_ptr<IXMLInfPag>& pag) {
  WALK_FIELD(w, pag, CNPJ, u"11222333000181");
  auto components = pag->Get_Comp();
  for (int k = 0; k < w.Items(components, 1); ++k) {
    auto comp = w.Item(components, k);
    WALK_FIELD(w, comp, TpComp, u"99");
    WALK_FIELD(w, comp, VComp, u"80.00");
    WALK_FIELD(w, comp, XComp, u"Descarga");
  }
  WALK_FIELD(w, pag, VContrato, u"80.00");
  WALK_FIELD(w, pag, IndPag, u"0");
  // An empty instalment list is expected; the count is dropped because there is nothing to walk.
  w.Items(pag->Get_InfPrazo(), 0);
  // This bank block carries CNPJIPEF in place of bank and agency codes.
  WALK_FIELD(w, pag->Get_InfBanc(), CNPJIPEF, u"44555666000199");
}

void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLEvPagtoOperMDFe>& detail) {
  WALK_FIELD(w, detail, DescEvento, u"Pagamento Operação MDF-e");
  WALK_FIELD(w, detail, NProt, u"935250000012345");
  auto trips = detail->Get_InfViagens();
  WALK_FIELD(w, trips, QtdViagens, u"00002");
  WALK_FIELD(w, trips, NroViagem, u"00001");
  auto payments = detail->Get_InfPag();
  // Each payment walk runs only when the list reached that position, so w.Item is never asked past
  // the count.
  const int count = w.Items(payments, 2);
  if (count > 0) WalkFirstPayment(w, w.Item(payments, 0));
  if (count > 1) WalkSecondPayment(w, w.Item(payments, 1));
}

TEST(EvPagtoOperMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEvPagtoOperMDFeDocument, WalkSample, UnitData("evPagtoOperMDFe_v300", "evPagtoOperMDFe.xml"),
                    "evPagtoOperMDFe_v3.00.xsd");
}

// New, Load and the same walk go in together, so what the walk builds must pass the schema and
// read back with the sample's values.
TEST(EvPagtoOperMDFeBinding, BuiltDocumentIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewEvPagtoOperMDFeDocument, LoadEvPagtoOperMDFeDocument, WalkSample, "evPagtoOperMDFe",
                                "evPagtoOperMDFe_v3.00.xsd");
}

TEST(EvPagtoOperMDFeBinding, ReadingCreatesNothing) {
  ExpectReadingCreatesNothing(NewEvPagtoOperMDFeDocument, WalkSample);
}

// A cancellation event's sample, with another root, is the file this load routine must refuse.
TEST(EvPagtoOperMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadEvPagtoOperMDFeDocument, "evPagtoOperMDFe", UnitData("evCancMDFe_v300", "evCancMDFe.xml"));
}

// Casting a freshly added payment, its component list and its bank block shows each is the
// road-modal unit's class.
TEST(EvPagtoOperMDFeBinding, ThePaymentIsTheRoadModalSubtree) {
  auto pag = NewEvPagtoOperMDFeDocument()->Get_InfPag()->Add();
  EXPECT_NE(std::dynamic_pointer_cast<mdfeModalRodoviario_v300::TXMLInfPag>(pag), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<mdfeModalRodoviario_v300::TXMLCompList>(pag->Get_Comp()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<mdfeModalRodoviario_v300::TXMLInfBanc>(pag->Get_InfBanc()), nullptr);
}

}  // namespace

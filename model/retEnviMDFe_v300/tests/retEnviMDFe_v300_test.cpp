// The batch reception's response: a received batch with its receipt, a
// rejected one without, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/retEnviMDFe_v300/retEnviMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retEnviMDFe_v300;

// Root fields shared by both samples; cStat and xMotivo vary by sample.
void WalkStatus(const FieldWalk& w, const std::shared_ptr<IXMLTRetEnviMDFe>& response, const char16_t* cStat,
                const char16_t* xMotivo) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, CUF, u"35");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, cStat);
  WALK_FIELD(w, response, XMotivo, xMotivo);
}

// Received sample (cStat 103). infRec holds the receipt number and its time, and tMed reads as the
// integer 1.
void WalkReceived(const FieldWalk& w, const std::shared_ptr<IXMLTRetEnviMDFe>& response) {
  WalkStatus(w, response, u"103", u"Lote recebido com sucesso");
  auto receipt = response->Get_InfRec();
  WALK_FIELD(w, receipt, NRec, u"351000012345678");
  WALK_FIELD(w, receipt, DhRecbto, u"2025-12-15T10:31:02-03:00");
  WALK_INT_FIELD(w, receipt, TMed, 1);
}

// Without infRec its texts read empty, and tMed, no number then, raises the
// conversion error.
void WalkRejected(const FieldWalk& w, const std::shared_ptr<IXMLTRetEnviMDFe>& response) {
  WalkStatus(w, response, u"225", u"Rejeição: Falha no Schema XML do lote de MDF-e");
  auto receipt = response->Get_InfRec();
  EXPECT_EQ(receipt->Get_NRec(), u"");
  EXPECT_EQ(receipt->Get_DhRecbto(), u"");
  EXPECT_EQ(ErrorOf<sv::EConvertError>([&] { receipt->Get_TMed(); }), "'' is not a valid integer value");
}

TEST(RetEnviMDFeBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(LoadRetEnviMDFeDocument, WalkReceived, UnitData("retEnviMDFe_v300", "retEnviMDFe.xml"),
                    "retEnviMDFe_v3.00.xsd");
  ExpectSampleReads(LoadRetEnviMDFeDocument, WalkRejected, UnitData("retEnviMDFe_v300", "retEnviMDFe-rejeitado.xml"),
                    "retEnviMDFe_v3.00.xsd");
}

// The receipt query's request, consReciMDFe, is offered as the foreign root.
TEST(RetEnviMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetEnviMDFeDocument, "retEnviMDFe", UnitData("consReciMDFe_v300", "consReciMDFe.xml"));
}

}  // namespace

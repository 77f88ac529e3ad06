// The MDF-e status query's response: an MDF-e with its protocol and two
// events, a rejection without either, the root check of its load routine, and
// its processed events, which are the DF-e query response's classes.
#include <gtest/gtest.h>

#include "model/retConsSitMDFe_v300/retConsSitMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retConsSitMDFe_v300;

// Root fields that both samples share; the caller passes cStat and xMotivo. Unlike the receipt
// response, this root has no nRec.
void WalkStatus(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsSitMDFe>& response, const char16_t* cStat,
                const char16_t* xMotivo) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, cStat);
  WALK_FIELD(w, response, XMotivo, xMotivo);
  WALK_FIELD(w, response, CUF, u"35");
}

// Closed sample (cStat 132). protMDFe binds only its version. Its two procEventoMDFe entries read
// versions 3.00 and 1.00, in file order. The loop is bounded by what w.Items returns for the
// expected count of 2, which matches the two entries of versions.
void WalkClosed(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsSitMDFe>& response) {
  WalkStatus(w, response, u"132", u"Encerramento de MDF-e homologado");
  WALK_FIELD(w, response->Get_ProtMDFe(), Versao, u"3.00");
  auto events = response->Get_ProcEventoMDFe();
  const char16_t* versions[] = {u"3.00", u"1.00"};
  for (int i = 0; i < w.Items(events, 2); ++i) WALK_FIELD(w, w.Item(events, i), Versao, versions[i]);
}

// Rejected sample (cStat 217). The absent protMDFe still yields an object whose Versao reads
// empty. The event list is empty, so Get_Item(0) raises EListError with the index in its message.
void WalkRejected(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsSitMDFe>& response) {
  WalkStatus(w, response, u"217", u"Rejeição: MDF-e não consta na base de dados da SEFAZ");
  WALK_FIELD(w, response->Get_ProtMDFe(), Versao, u"");
  auto events = response->Get_ProcEventoMDFe();
  w.Items(events, 0);
  EXPECT_EQ(ErrorOf<mdfe::xmlfw::EListError>([&] { events->Get_Item(0); }), "List index out of bounds (0)");
}

TEST(RetConsSitMDFeBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(LoadRetConsSitMDFeDocument, WalkClosed, UnitData("retConsSitMDFe_v300", "retConsSitMDFe.xml"),
                    "retConsSitMDFe_v3.00.xsd");
  ExpectSampleReads(LoadRetConsSitMDFeDocument, WalkRejected,
                    UnitData("retConsSitMDFe_v300", "retConsSitMDFe-rejeitado.xml"), "retConsSitMDFe_v3.00.xsd");
}

// A rejected DF-e query response serves as the foreign root. The loader must refuse it even though
// this unit reuses that unit's event classes.
TEST(RetConsSitMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetConsSitMDFeDocument, "retConsSitMDFe",
                         UnitData("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe-rejeitado.xml"));
}

// The event list and its items are the reused retMDFeConsultaDFe_v300 types, so both casts must
// succeed. Code written for the DF-e query's events therefore takes these as they are.
TEST(RetConsSitMDFeBinding, TheEventsAreTheDFeQueryResponsesClasses) {
  auto response = LoadRetConsSitMDFeDocument(sv::Utf8ToU16(UnitData("retConsSitMDFe_v300", "retConsSitMDFe.xml")));
  auto events = response->Get_ProcEventoMDFe();
  EXPECT_NE(std::dynamic_pointer_cast<retMDFeConsultaDFe_v300::TXMLProcEventoMDFeList>(events), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<retMDFeConsultaDFe_v300::TXMLProcEventoMDFe>(events->Get_Item(0)), nullptr);
}

}  // namespace

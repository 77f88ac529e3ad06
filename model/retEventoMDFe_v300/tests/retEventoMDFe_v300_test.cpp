// The event response: a registered event with every field, a rejection with
// only the required ones, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/retEventoMDFe_v300/retEventoMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retEventoMDFe_v300;

// Registered sample (cStat 135) of a cancellation event, tpEvento 110111, with every infEvento
// field present, the Id attribute included.
void WalkRegistered(const FieldWalk& w, const std::shared_ptr<IXMLTRetEvento>& response) {
  WALK_FIELD(w, response, Versao, u"3.00");
  auto inf = response->Get_InfEvento();
  WALK_FIELD(w, inf, Id, u"ID935250000054321");
  WALK_FIELD(w, inf, TpAmb, u"2");
  WALK_FIELD(w, inf, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, inf, COrgao, u"35");
  WALK_FIELD(w, inf, CStat, u"135");
  WALK_FIELD(w, inf, XMotivo, u"Evento registrado e vinculado a MDF-e");
  WALK_FIELD(w, inf, ChMDFe, u"35251211222333000181580010000001231123456780");
  WALK_FIELD(w, inf, TpEvento, u"110111");
  WALK_FIELD(w, inf, XEvento, u"Cancelamento");
  WALK_FIELD(w, inf, NSeqEvento, u"1");
  WALK_FIELD(w, inf, DhRegEvento, u"2025-12-15T18:00:05-03:00");
  WALK_FIELD(w, inf, NProt, u"935250000054321");
}

// A rejection carries no Id and none of the event's own fields: they read empty.
void WalkRejected(const FieldWalk& w, const std::shared_ptr<IXMLTRetEvento>& response) {
  WALK_FIELD(w, response, Versao, u"3.00");
  auto inf = response->Get_InfEvento();
  // Id is an attribute of infEvento. When it is absent, it reads empty, just as the absent texts
  // do.
  WALK_FIELD(w, inf, Id, u"");
  WALK_FIELD(w, inf, TpAmb, u"2");
  WALK_FIELD(w, inf, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, inf, COrgao, u"35");
  WALK_FIELD(w, inf, CStat, u"217");
  WALK_FIELD(w, inf, XMotivo, u"Rejeição: MDF-e não consta na base de dados da SEFAZ");
  // Pointers to members of IXMLInfEvento let one loop call all six getters. ((*inf).*get)() calls
  // each one on the object that inf holds.
  for (auto get : {&IXMLInfEvento::Get_ChMDFe, &IXMLInfEvento::Get_TpEvento, &IXMLInfEvento::Get_XEvento,
                   &IXMLInfEvento::Get_NSeqEvento, &IXMLInfEvento::Get_DhRegEvento, &IXMLInfEvento::Get_NProt}) {
    EXPECT_EQ(((*inf).*get)(), u"");
  }
}

TEST(RetEventoMDFeBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(LoadRetEventoMDFeDocument, WalkRegistered, UnitData("retEventoMDFe_v300", "retEventoMDFe.xml"),
                    "retEventoMDFe_v3.00.xsd");
  ExpectSampleReads(LoadRetEventoMDFeDocument, WalkRejected,
                    UnitData("retEventoMDFe_v300", "retEventoMDFe-rejeitado.xml"), "retEventoMDFe_v3.00.xsd");
}

// The event request, eventoMDFe, is the foreign root here.
TEST(RetEventoMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetEventoMDFeDocument, "retEventoMDFe", UnitData("eventoMDFe_v300", "eventoMDFe.xml"));
}

}  // namespace

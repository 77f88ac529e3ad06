// The status query of one MDF-e: its sample file, a query built through New,
// and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/consSitMDFe_v300/consSitMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace consSitMDFe_v300;

// Expected values for every field, shared by the sample-read, build round-trip and
// read-creates-nothing tests. The chMDFe value is 44 characters long.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTConsSitMDFe>& query) {
  WALK_FIELD(w, query, Versao, u"3.00");
  WALK_FIELD(w, query, TpAmb, u"2");
  WALK_FIELD(w, query, XServ, u"CONSULTAR");
  WALK_FIELD(w, query, ChMDFe, u"35251211222333000181580010000001231123456780");
}

TEST(ConsSitMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadConsSitMDFeDocument, WalkSample, UnitData("consSitMDFe_v300", "consSitMDFe.xml"),
                    "consSitMDFe_v3.00.xsd");
}

TEST(ConsSitMDFeBinding, BuiltQueryIsSchemaValidAndReadsBack) {
  // A query built through New must validate against consSitMDFe_v3.00.xsd and give back the walked
  // values once loaded again.
  ExpectBuiltDocumentRoundTrips(NewConsSitMDFeDocument, LoadConsSitMDFeDocument, WalkSample, "consSitMDFe",
                                "consSitMDFe_v3.00.xsd");
}

TEST(ConsSitMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewConsSitMDFeDocument, WalkSample); }

TEST(ConsSitMDFeBinding, OnlyItsRootLoads) {
  // The mdfeConsultaDFe sample serves as a file of a foreign root, which the load routine must not
  // accept as consSitMDFe.
  ExpectOnlyItsRootLoads(LoadConsSitMDFeDocument, "consSitMDFe",
                         UnitData("mdfeConsultaDFe_v300", "mdfeConsultaDFe.xml"));
}

}  // namespace

// The DF-e query of one access key: its sample file, a query built through
// New, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/mdfeConsultaDFe_v300/mdfeConsultaDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace mdfeConsultaDFe_v300;

// Visits the four fields with their sample values. The FieldWalk given decides whether each field
// is written, compared or only read, so one routine serves every test below.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTMDFeConsultaDFe>& query) {
  WALK_FIELD(w, query, Versao, u"3.00");
  WALK_FIELD(w, query, TpAmb, u"2");
  WALK_FIELD(w, query, XServ, u"CONSULTAR");
  WALK_FIELD(w, query, ChMDFe, u"35251211222333000181580010000001231123456780");
}

// The sample file is walked, with the 3.00 query schema named for it.
TEST(MdfeConsultaDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadMdfeConsultaDFeDocument, WalkSample, UnitData("mdfeConsultaDFe_v300", "mdfeConsultaDFe.xml"),
                    "mdfeConsultaDFe_v3.00.xsd");
}

TEST(MdfeConsultaDFeBinding, BuiltQueryIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewMdfeConsultaDFeDocument, LoadMdfeConsultaDFeDocument, WalkSample, "mdfeConsultaDFe",
                                "mdfeConsultaDFe_v3.00.xsd");
}

TEST(MdfeConsultaDFeBinding, ReadingCreatesNothing) {
  ExpectReadingCreatesNothing(NewMdfeConsultaDFeDocument, WalkSample);
}

// A valid consSitMDFe sample must fail this loader, so the root check rejects an MDF-e document of
// another kind.
TEST(MdfeConsultaDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadMdfeConsultaDFeDocument, "mdfeConsultaDFe",
                         UnitData("consSitMDFe_v300", "consSitMDFe.xml"));
}

}  // namespace

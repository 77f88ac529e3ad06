// The closing event's detail: its sample file, a document built through New,
// and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/evEncMDFe_v300/evEncMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace evEncMDFe_v300;

// The sample-read, round-trip and no-creation checks all use these expected values, so each must
// match the sample file exactly.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLEvEncMDFe>& detail) {
  WALK_FIELD(w, detail, DescEvento, u"Encerramento");
  WALK_FIELD(w, detail, NProt, u"935250000012345");
  // dtEnc and the codes are TEXT fields, so the date and the numeric codes are compared as
  // written, with no parsing.
  WALK_FIELD(w, detail, DtEnc, u"2025-12-16");
  WALK_FIELD(w, detail, CUF, u"33");
  WALK_FIELD(w, detail, CMun, u"3304557");
}

TEST(EvEncMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEvEncMDFeDocument, WalkSample, UnitData("evEncMDFe_v300", "evEncMDFe.xml"),
                    "evEncMDFe_v3.00.xsd");
}

TEST(EvEncMDFeBinding, BuiltDocumentIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewEvEncMDFeDocument, LoadEvEncMDFeDocument, WalkSample, "evEncMDFe",
                                "evEncMDFe_v3.00.xsd");
}

TEST(EvEncMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewEvEncMDFeDocument, WalkSample); }

TEST(EvEncMDFeBinding, OnlyItsRootLoads) {
  // The cancellation sample is the wrong-root file here, mirroring the cancellation test's use of
  // this unit's sample.
  ExpectOnlyItsRootLoads(LoadEvEncMDFeDocument, "evEncMDFe", UnitData("evCancMDFe_v300", "evCancMDFe.xml"));
}

}  // namespace

// The cancellation event's detail: its sample file, a document built through
// New, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/evCancMDFe_v300/evCancMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace evCancMDFe_v300;

// Expected value of each detail field. It is shared by the sample-read, round-trip and no-creation
// checks, so it must match the sample file exactly.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLEvCancMDFe>& detail) {
  WALK_FIELD(w, detail, DescEvento, u"Cancelamento");
  WALK_FIELD(w, detail, NProt, u"935250000012345");
  // xJust is compared as UTF-16 text, so its accented letter must survive the load unchanged.
  WALK_FIELD(w, detail, XJust, u"Manifesto emitido com a placa do veículo errada");
}

TEST(EvCancMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEvCancMDFeDocument, WalkSample, UnitData("evCancMDFe_v300", "evCancMDFe.xml"),
                    "evCancMDFe_v3.00.xsd");
}

TEST(EvCancMDFeBinding, BuiltDocumentIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewEvCancMDFeDocument, LoadEvCancMDFeDocument, WalkSample, "evCancMDFe",
                                "evCancMDFe_v3.00.xsd");
}

TEST(EvCancMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewEvCancMDFeDocument, WalkSample); }

TEST(EvCancMDFeBinding, OnlyItsRootLoads) {
  // The closing event's sample is a well-formed file with another root; the closing unit's test
  // uses this unit's sample the same way.
  ExpectOnlyItsRootLoads(LoadEvCancMDFeDocument, "evCancMDFe", UnitData("evEncMDFe_v300", "evEncMDFe.xml"));
}

}  // namespace

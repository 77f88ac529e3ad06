// The receipt query: its sample file, a query built through New, and the root
// check of its load routine.
#include <gtest/gtest.h>

#include "model/consReciMDFe_v300/consReciMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace consReciMDFe_v300;

// One walk holds the expected values (version 3.00, tpAmb 2, a 15-digit receipt number). The
// sample-read, round-trip and read-creates-nothing tests all check against it.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTConsReciMDFe>& query) {
  WALK_FIELD(w, query, Versao, u"3.00");
  WALK_FIELD(w, query, TpAmb, u"2");
  WALK_FIELD(w, query, NRec, u"351000012345678");
}

TEST(ConsReciMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadConsReciMDFeDocument, WalkSample, UnitData("consReciMDFe_v300", "consReciMDFe.xml"),
                    "consReciMDFe_v3.00.xsd");
}

TEST(ConsReciMDFeBinding, BuiltQueryIsSchemaValidAndReadsBack) {
  // Builds a query through New, validates it against the 3.00 schema, and reads it back with Load
  // using the same walk.
  ExpectBuiltDocumentRoundTrips(NewConsReciMDFeDocument, LoadConsReciMDFeDocument, WalkSample, "consReciMDFe",
                                "consReciMDFe_v3.00.xsd");
}

TEST(ConsReciMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewConsReciMDFeDocument, WalkSample); }

TEST(ConsReciMDFeBinding, OnlyItsRootLoads) {
  // A file whose root is retEnviMDFe is given to the load routine, so only a consReciMDFe root may
  // load.
  ExpectOnlyItsRootLoads(LoadConsReciMDFeDocument, "consReciMDFe", UnitData("retEnviMDFe_v300", "retEnviMDFe.xml"));
}

}  // namespace

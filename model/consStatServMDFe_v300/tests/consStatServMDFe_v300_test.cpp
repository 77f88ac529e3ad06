// The service status query: its sample file, a query built through New, and
// the root check of its load routine.
#include <gtest/gtest.h>

#include "model/consStatServMDFe_v300/consStatServMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace consStatServMDFe_v300;

// The query has only three fields and nothing identifying a document. The same walk gives the
// values for the sample read, the built round trip and the read-creates-nothing check.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTConsStatServ>& query) {
  WALK_FIELD(w, query, Versao, u"3.00");
  WALK_FIELD(w, query, TpAmb, u"2");
  WALK_FIELD(w, query, XServ, u"STATUS");
}

TEST(ConsStatServMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadConsStatServMDFeDocument, WalkSample, UnitData("consStatServMDFe_v300", "consStatServMDFe.xml"),
                    "consStatServMDFe_v3.00.xsd");
}

TEST(ConsStatServMDFeBinding, BuiltQueryIsSchemaValidAndReadsBack) {
  // Builds a query through New, checks it against consStatServMDFe_v3.00.xsd, then loads it back
  // and walks it again.
  ExpectBuiltDocumentRoundTrips(NewConsStatServMDFeDocument, LoadConsStatServMDFeDocument, WalkSample,
                                "consStatServMDFe", "consStatServMDFe_v3.00.xsd");
}

TEST(ConsStatServMDFeBinding, ReadingCreatesNothing) {
  ExpectReadingCreatesNothing(NewConsStatServMDFeDocument, WalkSample);
}

TEST(ConsStatServMDFeBinding, OnlyItsRootLoads) {
  // The reply's root retConsStatServMDFe differs from the query root only by its "ret" prefix.
  // Loading that reply sample checks that the exact root name is required.
  ExpectOnlyItsRootLoads(LoadConsStatServMDFeDocument, "consStatServMDFe",
                         UnitData("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"));
}

}  // namespace

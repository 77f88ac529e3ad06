// The driver inclusion event's detail: its sample file, a document built
// through New, the root check of its load routine, and its condutor, which is
// the road-modal unit's class.
#include <gtest/gtest.h>

#include "model/evIncCondutorMDFe_v300/evIncCondutorMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace evIncCondutorMDFe_v300;

// Expected values shared by the sample-read, round-trip and no-creation checks; the driver's name
// and CPF are reached through the condutor child.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLEvIncCondutorMDFe>& detail) {
  WALK_FIELD(w, detail, DescEvento, u"Inclusao Condutor");
  auto driver = detail->Get_Condutor();
  WALK_FIELD(w, driver, XNome, u"José Antônio Pereira");
  WALK_FIELD(w, driver, CPF, u"98765432100");
}

TEST(EvIncCondutorMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEvIncCondutorMDFeDocument, WalkSample,
                    UnitData("evIncCondutorMDFe_v300", "evIncCondutorMDFe.xml"), "evIncCondutorMDFe_v3.00.xsd");
}

TEST(EvIncCondutorMDFeBinding, BuiltDocumentIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewEvIncCondutorMDFeDocument, LoadEvIncCondutorMDFeDocument, WalkSample,
                                "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd");
}

TEST(EvIncCondutorMDFeBinding, ReadingCreatesNothing) {
  ExpectReadingCreatesNothing(NewEvIncCondutorMDFeDocument, WalkSample);
}

TEST(EvIncCondutorMDFeBinding, OnlyItsRootLoads) {
  // The cancellation sample is a valid file with another root, which this load must refuse.
  ExpectOnlyItsRootLoads(LoadEvIncCondutorMDFeDocument, "evIncCondutorMDFe",
                         UnitData("evCancMDFe_v300", "evCancMDFe.xml"));
}

TEST(EvIncCondutorMDFeBinding, TheDriverIsTheRoadModalClass) {
  // A fresh document from New is enough: Get_Condutor already returns an object there, so no
  // sample file is needed.
  auto driver = NewEvIncCondutorMDFeDocument()->Get_Condutor();
  // The cast is qualified with the road-modal namespace, so it succeeds only when the driver is
  // that unit's TXMLCondutor or derives from it.
  EXPECT_NE(std::dynamic_pointer_cast<mdfeModalRodoviario_v300::TXMLCondutor>(driver), nullptr);
}

}  // namespace

// The DF-e inclusion event's detail: its sample file with two included
// documents, a document built through New, and the root check of its load
// routine.
#include <gtest/gtest.h>

#include "model/evInclusaoDFeMDFe_v300/evInclusaoDFeMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace evInclusaoDFeMDFe_v300;

void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLEvIncDFeMDFe>& detail) {
  // The expected description keeps its accent, so the read must preserve non-ASCII text.
  WALK_FIELD(w, detail, DescEvento, u"Inclusão DF-e");
  WALK_FIELD(w, detail, NProt, u"935250000012345");
  WALK_FIELD(w, detail, CMunCarrega, u"3550308");
  WALK_FIELD(w, detail, XMunCarrega, u"São Paulo");
  // One row per included document, in the order the sample lists them.
  const struct {
    const char16_t* town;
    const char16_t* name;
    const char16_t* key;
  } documents[] = {
      {u"3304557", u"Rio de Janeiro", u"35251211222333000181550010000004561987654320"},
      {u"3303302", u"Niterói", u"35251211222333000181550010000004571987654325"},
  };
  auto list = detail->Get_InfDoc();
  // The walk passes 2 as the expected count, and row i of the table checks item i, so the table
  // order must follow the sample.
  for (int i = 0; i < w.Items(list, 2); ++i) {
    auto doc = w.Item(list, i);
    WALK_FIELD(w, doc, CMunDescarga, documents[i].town);
    WALK_FIELD(w, doc, XMunDescarga, documents[i].name);
    WALK_FIELD(w, doc, ChNFe, documents[i].key);
  }
}

TEST(EvIncDFeMDFeBinding, SampleFileReadsFieldByField) {
  // The sample file is named after the root, evIncDFeMDFe, while the schema file follows the
  // unit's name.
  ExpectSampleReads(LoadEvIncDFeMDFeDocument, WalkSample, UnitData("evInclusaoDFeMDFe_v300", "evIncDFeMDFe.xml"),
                    "evInclusaoDFeMDFe_v3.00.xsd");
}

TEST(EvIncDFeMDFeBinding, BuiltDocumentIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewEvIncDFeMDFeDocument, LoadEvIncDFeMDFeDocument, WalkSample, "evIncDFeMDFe",
                                "evInclusaoDFeMDFe_v3.00.xsd");
}

TEST(EvIncDFeMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewEvIncDFeMDFeDocument, WalkSample); }

TEST(EvIncDFeMDFeBinding, OnlyItsRootLoads) {
  // A cancellation detail, valid but rooted elsewhere, must be refused by this load.
  ExpectOnlyItsRootLoads(LoadEvIncDFeMDFeDocument, "evIncDFeMDFe", UnitData("evCancMDFe_v300", "evCancMDFe.xml"));
}

}  // namespace

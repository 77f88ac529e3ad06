// The document-distribution request: its sample file, a request built through
// New (indDFe and indCompRet as integers), and the root check of its load
// routine.
#include <gtest/gtest.h>

#include "model/distMDFe_v300/distMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace distMDFe_v300;

// Expected value of every request field. The same walk goes to the sample-read, round-trip and
// no-creation checks, so the sample file and these values must agree.
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTDistDFe>& request) {
  WALK_FIELD(w, request, Versao, u"3.00");
  WALK_FIELD(w, request, TpAmb, u"1");
  WALK_FIELD(w, request, VerAplic, u"Korvalem 1.0");
  // indDFe and indCompRet are INT fields, so they are compared as integers, not as their text.
  WALK_INT_FIELD(w, request, IndDFe, 8);
  WALK_INT_FIELD(w, request, IndCompRet, 0);
  WALK_FIELD(w, request, UltNSU, u"000000001345678");
}

TEST(DistMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadDistMDFeDocument, WalkSample, UnitData("distMDFe_v300", "distMDFe.xml"), "distMDFe_v3.00.xsd");
}

TEST(DistMDFeBinding, BuiltRequestIsSchemaValidAndReadsBack) {
  ExpectBuiltDocumentRoundTrips(NewDistMDFeDocument, LoadDistMDFeDocument, WalkSample, "distMDFe",
                                "distMDFe_v3.00.xsd");
}

TEST(DistMDFeBinding, IntegerItemsAreWrittenAsDecimalTextAndReadStrictly) {
  auto request = NewDistMDFeDocument();
  request->Set_IndDFe(9);
  request->Set_IndCompRet(1);
  // Only the two fields that were set appear, written as plain decimal digits inside the
  // namespaced root.
  EXPECT_EQ(Saved(request),
            "<?xml version=\"1.0\"?><distMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
            "<indDFe>9</indDFe><indCompRet>1</indCompRet></distMDFe>");
  TempFolder folder;
  WriteFile(folder.File("in.xml"),
            "<distMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><indDFe>1.</indDFe><indCompRet>01</indCompRet>"
            "</distMDFe>");
  auto loaded = LoadDistMDFeDocument(folder.WideFile("in.xml"));
  // The strict integer read refuses '1.' rather than cutting it to 1; the load itself succeeds,
  // and the error surfaces only when the getter runs.
  EXPECT_EQ(ErrorOf<sv::EConvertError>([&] { loaded->Get_IndDFe(); }), "'1.' is not a valid integer value");
  // A leading zero passes: '01' reads as 1.
  EXPECT_EQ(loaded->Get_IndCompRet(), 1);
}

TEST(DistMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewDistMDFeDocument, WalkSample); }

TEST(DistMDFeBinding, OnlyItsRootLoads) {
  // A retDistMDFe file, well formed but with another root, is the one this load must refuse.
  ExpectOnlyItsRootLoads(LoadDistMDFeDocument, "distMDFe", UnitData("retDistMDFe_v300", "retDistMDFe.xml"));
}

}  // namespace

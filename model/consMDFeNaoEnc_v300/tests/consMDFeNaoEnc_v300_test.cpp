// The query of MDF-e not yet closed: its sample file, queries built through
// New for a company and for a person, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/consMDFeNaoEnc_v300/consMDFeNaoEnc_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace consMDFeNaoEnc_v300;

// The issuer is a company (CNPJ) or a person (CPF).
template <bool kCompany>
void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTConsMDFeNaoEnc>& query) {
  WALK_FIELD(w, query, Versao, u"3.00");
  WALK_FIELD(w, query, TpAmb, u"2");
  WALK_FIELD(w, query, XServ, u"CONSULTAR NÃO ENCERRADOS");
  if (kCompany) {
    WALK_FIELD(w, query, CNPJ, u"11222333000181");
  } else {
    WALK_FIELD(w, query, CPF, u"12345678909");
  }
}

TEST(ConsMDFeNaoEncBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadConsMDFeNaoEncDocument, WalkSample<true>, UnitData("consMDFeNaoEnc_v300", "consMDFeNaoEnc.xml"),
                    "consMDFeNaoEnc_v3.00.xsd");
  EXPECT_EQ(LoadConsMDFeNaoEncDocument(sv::Utf8ToU16(UnitData("consMDFeNaoEnc_v300", "consMDFeNaoEnc.xml")))->Get_CPF(),
            u"");
}

TEST(ConsMDFeNaoEncBinding, BuiltQueriesAreSchemaValidAndReadBack) {
  ExpectBuiltDocumentRoundTrips(NewConsMDFeNaoEncDocument, LoadConsMDFeNaoEncDocument, WalkSample<true>,
                                "consMDFeNaoEnc", "consMDFeNaoEnc_v3.00.xsd");
  ExpectBuiltDocumentRoundTrips(NewConsMDFeNaoEncDocument, LoadConsMDFeNaoEncDocument, WalkSample<false>,
                                "consMDFeNaoEnc", "consMDFeNaoEnc_v3.00.xsd");
}

TEST(ConsMDFeNaoEncBinding, ReadingCreatesNothing) {
  ExpectReadingCreatesNothing(NewConsMDFeNaoEncDocument, WalkSample<true>);
  ExpectReadingCreatesNothing(NewConsMDFeNaoEncDocument, WalkSample<false>);
}

TEST(ConsMDFeNaoEncBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadConsMDFeNaoEncDocument, "consMDFeNaoEnc",
                         UnitData("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"));
}

}  // namespace

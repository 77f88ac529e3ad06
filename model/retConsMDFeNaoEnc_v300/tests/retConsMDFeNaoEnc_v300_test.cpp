// The not-closed MDF-e query's response: two MDF-e listed, none listed, and
// the root check of its load routine.
#include <gtest/gtest.h>

#include <vector>

#include "model/retConsMDFeNaoEnc_v300/retConsMDFeNaoEnc_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retConsMDFeNaoEnc_v300;

// Each Listed holds the expected chMDFe and nProt of one infMDFe entry, in file order.
struct Listed {
  const char16_t* chMDFe;
  const char16_t* nProt;
};

// One walk serves every mode of the FieldWalk. Fixed fields are checked alongside the status and
// entries that each sample file supplies.
void WalkResponse(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsMDFeNaoEnc>& response, const char16_t* cStat,
                  const char16_t* xMotivo, const std::vector<Listed>& listed) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, cStat);
  WALK_FIELD(w, response, XMotivo, xMotivo);
  WALK_FIELD(w, response, CUF, u"35");
  auto list = response->Get_InfMDFe();
  // The loop reads listed[i] for each index it visits, so the count from w.Items must not exceed
  // listed.size().
  for (int i = 0; i < w.Items(list, static_cast<int>(listed.size())); ++i) {
    auto item = w.Item(list, i);
    WALK_FIELD(w, item, ChMDFe, listed[i].chMDFe);
    WALK_FIELD(w, item, NProt, listed[i].nProt);
  }
  // With nothing listed, index 0 must throw, which proves the file has no infMDFe at all.
  if (listed.empty()) {
    EXPECT_EQ(ErrorOf<mdfe::xmlfw::EListError>([&] { list->Get_Item(0); }), "List index out of bounds (0)");
  }
}

TEST(RetConsMDFeNaoEncBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(
      LoadRetConsMDFeNaoEncDocument,
      [](const FieldWalk& w, const std::shared_ptr<IXMLTRetConsMDFeNaoEnc>& response) {
        // Status 111 comes with two listed MDF-e, and status 112 with none. Each sample is also
        // checked against the named schema.
        WalkResponse(w, response, u"111", u"Consulta não encerrados localizou MDF-e nessa situação",
                     {{u"35251211222333000181580010000001231123456780", u"935250000012345"},
                      {u"35251211222333000181580010000001241123456785", u"935250000012346"}});
      },
      UnitData("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"), "retConsMDFeNaoEnc_v3.00.xsd");
  ExpectSampleReads(
      LoadRetConsMDFeNaoEncDocument,
      [](const FieldWalk& w, const std::shared_ptr<IXMLTRetConsMDFeNaoEnc>& response) {
        WalkResponse(w, response, u"112", u"Consulta não encerrados não localizou MDF-e nessa situação", {});
      },
      UnitData("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc-nenhum.xml"), "retConsMDFeNaoEnc_v3.00.xsd");
}

TEST(RetConsMDFeNaoEncBinding, OnlyItsRootLoads) {
  // A query request file is used as a valid file with a different root, which this loader must
  // reject.
  ExpectOnlyItsRootLoads(LoadRetConsMDFeNaoEncDocument, "retConsMDFeNaoEnc",
                         UnitData("consMDFeNaoEnc_v300", "consMDFeNaoEnc.xml"));
}

}  // namespace

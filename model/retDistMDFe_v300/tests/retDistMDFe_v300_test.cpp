// The document-distribution response: a batch of two documents, a compressed
// batch, a response without documents, and the root check of its load routine.
#include <gtest/gtest.h>

#include <vector>

#include "model/retDistMDFe_v300/retDistMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retDistMDFe_v300;

// Expected attributes of one proc entry. In the first sample, ipTransmissor reads empty for the
// second document.
struct Document {
  const char16_t* schema;
  const char16_t* nsu;
  const char16_t* ipTransmissor;
};

// Expected values of one sample. documents lists the proc entries in file order and is empty when
// the batch has none.
struct Response {
  const char16_t* cStat;
  const char16_t* xMotivo;
  const char16_t* ultNSU;
  const char16_t* compressed;  // loteDistMDFeComp
  std::vector<Document> documents;
};

void WalkResponse(const FieldWalk& w, const std::shared_ptr<IXMLTRetDistDFe>& response, const Response& expected) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"1");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, expected.cStat);
  WALK_FIELD(w, response, XMotivo, expected.xMotivo);
  WALK_FIELD(w, response, UltNSU, expected.ultNSU);
  WALK_FIELD(w, response, LoteDistMDFeComp, expected.compressed);
  auto batch = response->Get_LoteDistMDFe();
  // The batch version is expected only when there are documents. In the samples without any, the
  // batch version reads empty.
  WALK_FIELD(w, batch, Versao, expected.documents.empty() ? u"" : u"3.00");
  // ASSERT ends the walk when the counts differ, so the loop never indexes past
  // expected.documents.
  ASSERT_EQ(batch->Count(), static_cast<int>(expected.documents.size()));
  for (int i = 0; i < batch->Count(); ++i) {
    auto proc = batch->Get_Proc(i);
    WALK_FIELD(w, proc, Schema, expected.documents[i].schema);
    WALK_FIELD(w, proc, NSU, expected.documents[i].nsu);
    WALK_FIELD(w, proc, IpTransmissor, expected.documents[i].ipTransmissor);
  }
  // A response without documents has no first one to show.
  if (expected.documents.empty()) {
    EXPECT_EQ(ErrorOf<mdfe::xmlfw::EListError>([&] { batch->Get_Proc(0); }), "List index out of bounds (0)");
  }
}

TEST(RetDistMDFeBinding, SampleFilesReadFieldByField) {
  const struct {
    const char* file;
    Response expected;
  } cases[] = {
      {"retDistMDFe.xml",
       {u"138",
        u"Documento localizado",
        u"000000001345680",
        u"",
        {{u"procMDFe_v3.00.xsd", u"000000001345679", u"200.198.10.1"},
         {u"procEventoMDFe_v3.00.xsd", u"000000001345680", u""}}}},
      {"retDistMDFe-compactado.xml",
       {u"138", u"Documento localizado", u"000000001345680", u"H4sIAAAAAAAAA7PJL0pRyM1PSdUryShKTUwBAHvbSYYSAAAA", {}}},
      {"retDistMDFe-vazio.xml", {u"137", u"Nenhum documento localizado", u"", u"", {}}},
  };
  // Three samples are read. The compressed one carries its batch only as loteDistMDFeComp text,
  // read back unchanged, with no proc entries. The empty one (cStat 137) has neither, and its
  // ultNSU reads empty.
  for (const auto& c : cases) {
    ExpectSampleReads(
        LoadRetDistMDFeDocument,
        [&](const FieldWalk& w, const std::shared_ptr<IXMLTRetDistDFe>& response) {
          // Binds each case's expected values into the walk signature that ExpectSampleReads
          // takes.
          WalkResponse(w, response, c.expected);
        },
        UnitData("retDistMDFe_v300", c.file), "retDistMDFe_v3.00.xsd");
  }
}

// A proc's content stays a plain DOM node. mdfeProc is found among the children by name and its
// versao read as an attribute, yet it is no IXMLProc, since Proc binds only its three attributes.
TEST(RetDistMDFeBinding, TheContentOfAProcIsNotBound) {
  auto response = LoadRetDistMDFeDocument(sv::Utf8ToU16(UnitData("retDistMDFe_v300", "retDistMDFe.xml")));
  auto content = response->Get_LoteDistMDFe()->Get_Proc(0)->ChildNodes()->FindNode(u"mdfeProc");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetAttribute(u"versao"), u"3.00");
  EXPECT_EQ(std::dynamic_pointer_cast<IXMLProc>(content), nullptr);
}

// The distribution request, distMDFe, is the foreign root here.
TEST(RetDistMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetDistMDFeDocument, "retDistMDFe", UnitData("distMDFe_v300", "distMDFe.xml"));
}

}  // namespace

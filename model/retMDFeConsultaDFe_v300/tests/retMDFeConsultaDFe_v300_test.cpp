// The DF-e query's response: an MDF-e with two events, one without events, a
// rejection without MDFeDFe, and the root check of its load routine.
#include <gtest/gtest.h>

#include <sstream>

#include "model/retMDFeConsultaDFe_v300/retMDFeConsultaDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retMDFeConsultaDFe_v300;

struct Response {
  const char16_t* cStat;
  const char16_t* xMotivo;
  const char16_t* procVersao;  // "" without MDFeDFe
  int events;
};

void WalkResponse(const FieldWalk& w, const std::shared_ptr<IXMLTRetMDFeConsultaDFe>& response,
                  const Response& expected) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, expected.cStat);
  WALK_FIELD(w, response, XMotivo, expected.xMotivo);
  auto dfe = response->Get_MDFeDFe();
  WALK_FIELD(w, dfe->Get_ProcMDFe(), Versao, expected.procVersao);
  auto events = dfe->Get_ProcEventoMDFe();
  for (int i = 0; i < w.Items(events, expected.events); ++i) WALK_FIELD(w, w.Item(events, i), Versao, u"3.00");
  if (expected.events == 0) {
    EXPECT_EQ(ErrorOf<mdfe::xmlfw::EListError>([&] { events->Get_Item(0); }), "List index out of bounds (0)");
  }
}

// The schema's procMDFe and procEventoMDFe take their two documents through a
// strict wildcard, and the schema declares none of those documents: a real
// response is refused for them alone.
void ExpectValidButForTheWildcardContent(const std::string& file) {
  const auto verdict = ValidateWithSchema(file, "retMDFeConsultaDFe_v3.00.xsd");
  EXPECT_NE(verdict.status, 0);
  std::istringstream lines(verdict.output);
  int refusals = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("validity error") == std::string::npos) continue;
    ++refusals;
    EXPECT_NE(line.find("No matching global element declaration available, but demanded by the strict wildcard"),
              std::string::npos)
        << line;
  }
  EXPECT_GT(refusals, 0) << verdict.output;
}

TEST(RetMDFeConsultaDFeBinding, SampleFilesReadFieldByField) {
  const struct {
    const char* file;
    bool wildcardContent;
    Response expected;
  } cases[] = {
      {"retMDFeConsultaDFe.xml", true, {u"100", u"Autorizado o uso do MDF-e", u"3.00", 2}},
      {"retMDFeConsultaDFe-sem-eventos.xml", true, {u"100", u"Autorizado o uso do MDF-e", u"3.00", 0}},
      {"retMDFeConsultaDFe-rejeitado.xml",
       false,
       {u"217", u"Rejeição: MDF-e não consta na base de dados da SEFAZ", u"", 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = UnitData("retMDFeConsultaDFe_v300", c.file);
    auto walk = [&](const FieldWalk& w, const std::shared_ptr<IXMLTRetMDFeConsultaDFe>& response) {
      WalkResponse(w, response, c.expected);
    };
    if (c.wildcardContent) {
      ExpectValidButForTheWildcardContent(file);
      auto response = LoadRetMDFeConsultaDFeDocument(sv::Utf8ToU16(file));
      walk(FieldWalk(FieldWalk::Mode::Check), response);
      EXPECT_EQ(Saved(response), WithoutSpaceOutsideRoot(ReadFile(file)));
    } else {
      ExpectSampleReads(LoadRetMDFeConsultaDFeDocument, walk, file, "retMDFeConsultaDFe_v3.00.xsd");
    }
  }
}

TEST(RetMDFeConsultaDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetMDFeConsultaDFeDocument, "retMDFeConsultaDFe",
                         UnitData("retConsSitMDFe_v300", "retConsSitMDFe.xml"));
}

}  // namespace

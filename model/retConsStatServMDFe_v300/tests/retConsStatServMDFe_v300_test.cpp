// The service status query's response: with every optional field, with none,
// and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/retConsStatServMDFe_v300/retConsStatServMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retConsStatServMDFe_v300;

// Fields present in both samples, the minimal one included. The full sample adds the optional ones
// on top of these.
void WalkRequired(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsStatServ>& response) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, CStat, u"107");
  WALK_FIELD(w, response, XMotivo, u"Serviço em Operação");
  WALK_FIELD(w, response, CUF, u"35");
  WALK_FIELD(w, response, DhRecbto, u"2025-12-15T10:30:00-03:00");
}

// Adds the three optional fields, which only the full sample carries. WALK_INT_FIELD reads tMed as
// the integer 1.
void WalkFull(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsStatServ>& response) {
  WalkRequired(w, response);
  WALK_INT_FIELD(w, response, TMed, 1);
  WALK_FIELD(w, response, DhRetorno, u"2025-12-15T11:00:00-03:00");
  WALK_FIELD(w, response, XObs, u"Manutenção programada às 23h");
}

// Without the optional fields the texts read empty; tMed is then no number.
void WalkMinimal(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsStatServ>& response) {
  WalkRequired(w, response);
  // The failure is sv::EConvertError, whose message quotes the empty text; the getter does not
  // return zero.
  EXPECT_EQ(ErrorOf<sv::EConvertError>([&] { response->Get_TMed(); }), "'' is not a valid integer value");
  EXPECT_EQ(response->Get_DhRetorno(), u"");
  EXPECT_EQ(response->Get_XObs(), u"");
}

TEST(RetConsStatServMDFeBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(LoadRetConsStatServMDFeDocument, WalkFull,
                    UnitData("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"), "retConsStatServMDFe_v3.00.xsd");
  ExpectSampleReads(LoadRetConsStatServMDFeDocument, WalkMinimal,
                    UnitData("retConsStatServMDFe_v300", "retConsStatServMDFe-minimo.xml"),
                    "retConsStatServMDFe_v3.00.xsd");
}

// For each case, writes a root holding only tMed into a temporary file and loads it. Leading zeros
// are dropped, so "0042" reads 42, and 9999 reads as is.
TEST(RetConsStatServMDFeBinding, TMedPassesThroughAnInteger) {
  TempFolder folder;
  const struct {
    const char* text;
    int value;
  } cases[] = {{"1", 1}, {"0042", 42}, {"9999", 9999}};
  for (const auto& c : cases) {
    // The root carries the MDF-e namespace, without which the loader refuses it.
    WriteFile(folder.File("in.xml"), std::string("<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
                                                 "<tMed>") +
                                         c.text + "</tMed></retConsStatServMDFe>");
    // Streaming c.text adds the failing case's input to the message.
    EXPECT_EQ(LoadRetConsStatServMDFeDocument(folder.WideFile("in.xml"))->Get_TMed(), c.value) << c.text;
  }
}

// The service status request, consStatServMDFe, is the foreign root here.
TEST(RetConsStatServMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetConsStatServMDFeDocument, "retConsStatServMDFe",
                         UnitData("consStatServMDFe_v300", "consStatServMDFe.xml"));
}

}  // namespace

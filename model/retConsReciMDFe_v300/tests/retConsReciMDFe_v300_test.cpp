// The receipt query's response: a processed batch with the MDF-e's
// authorization protocol, a receipt not found (no protMDFe), the root check of
// its load routine, and its protocol classes, which are the processed-document
// unit's.
#include <gtest/gtest.h>

#include "model/retConsReciMDFe_v300/retConsReciMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace retConsReciMDFe_v300;

// Checks the root fields that the processed and the not-found samples share. Only cStat and
// xMotivo differ between them, so the callers pass those; the receipt number nRec is the same in
// both samples.
void WalkStatus(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsReciMDFe>& response, const char16_t* cStat,
                const char16_t* xMotivo) {
  WALK_FIELD(w, response, Versao, u"3.00");
  WALK_FIELD(w, response, TpAmb, u"2");
  WALK_FIELD(w, response, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, response, NRec, u"351000012345678");
  WALK_FIELD(w, response, CStat, cStat);
  WALK_FIELD(w, response, XMotivo, xMotivo);
  WALK_FIELD(w, response, CUF, u"35");
}

// Walks the processed sample (cStat 104). Its protMDFe holds infProt, with the authorization's own
// cStat 100 and protocol number, and infFisco, with its cMsg and xMsg.
void WalkProcessed(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsReciMDFe>& response) {
  WalkStatus(w, response, u"104", u"Lote processado");
  auto protocol = response->Get_ProtMDFe();
  WALK_FIELD(w, protocol, Versao, u"3.00");
  auto inf = protocol->Get_InfProt();
  WALK_FIELD(w, inf, Id, u"MDFe935250000012345");
  WALK_FIELD(w, inf, TpAmb, u"2");
  WALK_FIELD(w, inf, VerAplic, u"SVRS202512151200");
  WALK_FIELD(w, inf, ChMDFe, u"35251211222333000181580010000001231123456780");
  WALK_FIELD(w, inf, DhRecbto, u"2025-12-15T10:31:05-03:00");
  WALK_FIELD(w, inf, NProt, u"935250000012345");
  WALK_FIELD(w, inf, DigVal, u"2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
  WALK_FIELD(w, inf, CStat, u"100");
  WALK_FIELD(w, inf, XMotivo, u"Autorizado o uso do MDF-e");
  auto fisco = protocol->Get_InfFisco();
  WALK_FIELD(w, fisco, CMsg, u"200");
  WALK_FIELD(w, fisco, XMsg, u"Mensagem do fisco ao emitente");
}

// A receipt not found carries no protocol: every protocol field reads empty.
void WalkNotFound(const FieldWalk& w, const std::shared_ptr<IXMLTRetConsReciMDFe>& response) {
  WalkStatus(w, response, u"106", u"Lote não localizado");
  auto protocol = response->Get_ProtMDFe();
  auto inf = protocol->Get_InfProt();
  // Get_ProtMDFe, Get_InfProt and Get_InfFisco still return objects when protMDFe is absent, so
  // the getters are called with no null check. Each of the twelve values must read empty.
  for (const std::u16string& value :
       {protocol->Get_Versao(), inf->Get_Id(), inf->Get_TpAmb(), inf->Get_VerAplic(), inf->Get_ChMDFe(),
        inf->Get_DhRecbto(), inf->Get_NProt(), inf->Get_DigVal(), inf->Get_CStat(), inf->Get_XMotivo(),
        protocol->Get_InfFisco()->Get_CMsg(), protocol->Get_InfFisco()->Get_XMsg()}) {
    EXPECT_EQ(value, u"");
  }
}

// Loads each sample and walks it, passing the name of its schema file. The second sample is the
// receipt-not-found one, so it is read with WalkNotFound.
TEST(RetConsReciMDFeBinding, SampleFilesReadFieldByField) {
  ExpectSampleReads(LoadRetConsReciMDFeDocument, WalkProcessed, UnitData("retConsReciMDFe_v300", "retConsReciMDFe.xml"),
                    "retConsReciMDFe_v3.00.xsd");
  ExpectSampleReads(LoadRetConsReciMDFeDocument, WalkNotFound,
                    UnitData("retConsReciMDFe_v300", "retConsReciMDFe-rejeitado.xml"), "retConsReciMDFe_v3.00.xsd");
}

// The protMDFe child of this unit is built from procMDFe_v300's classes. Each dynamic_pointer_cast
// succeeds only when the object is of that unit's type, so the protocol, its infProt, its infFisco
// and its signature all have to come from procMDFe_v300.
TEST(RetConsReciMDFeBinding, TheProtocolIsTheProcessedDocumentsClasses) {
  auto response = LoadRetConsReciMDFeDocument(sv::Utf8ToU16(UnitData("retConsReciMDFe_v300", "retConsReciMDFe.xml")));
  auto protocol = response->Get_ProtMDFe();
  EXPECT_NE(std::dynamic_pointer_cast<procMDFe_v300::TXMLTProtMDFe>(protocol), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<procMDFe_v300::TXMLInfProt>(protocol->Get_InfProt()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<procMDFe_v300::TXMLInfFisco>(protocol->Get_InfFisco()), nullptr);
  // The signature is held as IXMLSignatureType before the cast, so the getter's result must
  // convert to that interface.
  std::shared_ptr<IXMLSignatureType> signature = protocol->Get_Signature();
  EXPECT_NE(std::dynamic_pointer_cast<procMDFe_v300::TXMLSignatureType>(signature), nullptr);
}

// The receipt query's request, consReciMDFe, is offered as a document of another root, which this
// loader must not accept.
TEST(RetConsReciMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadRetConsReciMDFeDocument, "retConsReciMDFe",
                         UnitData("consReciMDFe_v300", "consReciMDFe.xml"));
}

}  // namespace

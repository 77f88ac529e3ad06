// The event message: its sample file, an event built through New with a
// detail and an XML-DSig signature placed in it, what the binding alone
// builds, and the root check of its load routine.
#include <gtest/gtest.h>

#include "model/evCancMDFe_v300/evCancMDFe_v300.h"
#include "model/eventoMDFe_v300/eventoMDFe_v300.h"
#include "model/xmlfw/tests/unit_checks.h"

namespace {

using namespace mdfe::test;
using namespace eventoMDFe_v300;

constexpr char16_t kDSigNamespace[] = u"http://www.w3.org/2000/09/xmldsig#";

std::string SampleFile() { return UnitData("eventoMDFe_v300", "eventoMDFe.xml"); }

// The event's issuer is a company (CNPJ) or a person (CPF).
enum class Issuer { Company, Person };

void WalkSample(const FieldWalk& w, const std::shared_ptr<IXMLTEvento>& event, Issuer issuer) {
  WALK_FIELD(w, event, Versao, u"3.00");
  auto inf = event->Get_InfEvento();
  WALK_FIELD(w, inf, Id, u"ID1101113525121122233300018158001000000123112345678001");
  WALK_FIELD(w, inf, COrgao, u"35");
  WALK_FIELD(w, inf, TpAmb, u"2");
  if (issuer == Issuer::Company) {
    WALK_FIELD(w, inf, CNPJ, u"11222333000181");
    if (w.Checking()) {
      EXPECT_EQ(inf->Get_CPF(), u"");
    }
  } else {
    WALK_FIELD(w, inf, CPF, u"12345678909");
  }
  WALK_FIELD(w, inf, ChMDFe, u"35251211222333000181580010000001231123456780");
  WALK_FIELD(w, inf, DhEvento, u"2025-12-15T18:00:00-03:00");
  WALK_FIELD(w, inf, TpEvento, u"110111");
  WALK_FIELD(w, inf, NSeqEvento, u"1");
  WALK_FIELD(w, inf->Get_DetEvento(), VersaoEvento, u"3.00");
}

auto CompanyWalk = [](const FieldWalk& w, const std::shared_ptr<IXMLTEvento>& event) {
  WalkSample(w, event, Issuer::Company);
};

// A cancellation detail built through its own unit, placed in detEvento.
void PlaceDetail(const std::shared_ptr<IXMLTEvento>& event) {
  auto detail = evCancMDFe_v300::NewEvCancMDFeDocument();
  detail->Set_DescEvento(u"Cancelamento");
  detail->Set_NProt(u"935250000012345");
  detail->Set_XJust(u"Manifesto emitido com a placa do veículo errada");
  sv::TSvXMLDOMElement* container = event->Get_InfEvento()->Get_DetEvento()->DOMElement();
  ASSERT_NE(container, nullptr);
  sv::TSvXMLDOMNode* copy = detail->DOMElement()->CloneNode(true, container->OwnerDocument());
  copy->AsElement()->RemoveAttribute(u"xmlns:");  // the event's root declares the namespace already
  container->AppendChild(copy);
}

// The sample's XML-DSig signature, placed after infEvento: the signer is not
// part of this layer.
void PlaceSignature(const std::shared_ptr<IXMLTEvento>& event) {
  auto sample = mdfe::xmlfw::LoadXMLDocument(sv::Utf8ToU16(SampleFile()));
  sv::TSvXMLDOMElement* signature =
      sample->DOMDocument().DocumentElement()->FindChildElement(u"Signature", kDSigNamespace);
  ASSERT_NE(signature, nullptr);
  sv::TSvXMLDOMElement* root = event->DOMElement();
  root->AppendChild(signature->CloneNode(true, root->OwnerDocument()));
}

TEST(EventoMDFeBinding, SampleFileReadsFieldByField) {
  ExpectSampleReads(LoadEventoMDFeDocument, CompanyWalk, SampleFile(), "eventoMDFe_v3.00.xsd");
  auto event = LoadEventoMDFeDocument(sv::Utf8ToU16(SampleFile()));
  // detEvento binds nothing: the detail inside it is a plain node.
  auto detail = event->Get_InfEvento()->Get_DetEvento()->ChildNodes()->FindNode(u"evCancMDFe");
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<mdfe::xmlfw::TXMLNode>(detail), nullptr);
  EXPECT_EQ(detail->ChildNodes()->FindNode(u"nProt")->Text(), u"935250000012345");
  // The enveloped signature lies in the XML-DSig namespace: not the binding's Signature.
  EXPECT_EQ(event->Get_Signature()->DOMElement(), nullptr);
  EXPECT_EQ(event->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_URI(), u"");
}

TEST(EventoMDFeBinding, EventWithADetailAndASignatureIsSchemaValid) {
  for (Issuer issuer : {Issuer::Company, Issuer::Person}) {
    SCOPED_TRACE(issuer == Issuer::Company ? "CNPJ" : "CPF");
    TempFolder folder;
    auto event = NewEventoMDFeDocument();
    event->OwnerDocument()->SetEncoding(u"UTF-8");
    WalkSample(FieldWalk(FieldWalk::Mode::Build), event, issuer);
    PlaceDetail(event);
    PlaceSignature(event);
    const std::string file = folder.File("evento.xml");
    event->OwnerDocument()->SaveToFile(file);
    ExpectSchemaValid(file, "eventoMDFe_v3.00.xsd");

    auto loaded = LoadEventoMDFeDocument(sv::Utf8ToU16(file));
    WalkSample(FieldWalk(FieldWalk::Mode::Check), loaded, issuer);
    EXPECT_EQ(Saved(loaded), ReadFile(file));
  }
}

TEST(EventoMDFeBinding, WhatTheBindingAloneBuildsLacksTheDetailAndTheSignature) {
  // The detail is another unit's document and the signature the signer's; the
  // binding's own Signature classes lie in the MDF-e namespace.
  TempFolder folder;
  auto event = NewEventoMDFeDocument();
  event->OwnerDocument()->SetEncoding(u"UTF-8");
  CompanyWalk(FieldWalk(FieldWalk::Mode::Build), event);
  event->OwnerDocument()->SaveToFile(folder.File("bare.xml"));
  const auto verdict = ValidateWithSchema(folder.File("bare.xml"), "eventoMDFe_v3.00.xsd");
  EXPECT_NE(verdict.status, 0);
  EXPECT_NE(verdict.output.find("detEvento"), std::string::npos) << verdict.output;
  EXPECT_NE(verdict.output.find("xmldsig#}Signature"), std::string::npos) << verdict.output;
}

TEST(EventoMDFeBinding, ReadingCreatesNothing) { ExpectReadingCreatesNothing(NewEventoMDFeDocument, CompanyWalk); }

TEST(EventoMDFeBinding, OnlyItsRootLoads) {
  ExpectOnlyItsRootLoads(LoadEventoMDFeDocument, "eventoMDFe", UnitData("retEventoMDFe_v300", "retEventoMDFe.xml"));
}

}  // namespace

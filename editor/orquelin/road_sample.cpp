#include "editor/orquelin/road_sample.h"

#include <string>

#include "editor/orquelin/document_paths.h"

namespace mdfe::editor::orquelin {

namespace {

using namespace mdfeModalRodoviario_v300;
using Doc = RodoRoot;
using paths::Put;

auto InfANTT(const Doc& d) { return d->Get_InfANTT(); }
auto Tracao(const Doc& d) { return d->Get_VeicTracao(); }
auto Prop(const Doc& d) { return Tracao(d)->Get_Prop(); }
auto Condutor(const Doc& d) { return Tracao(d)->Get_Condutor(); }

struct Value {
  void (*write)(const Doc&, const std::u16string&);
  const char16_t* text;
};

// One vehicle with its owner and driver; owner and driver are the same person.
constexpr const char16_t* kRNTRC = u"12345678";
constexpr const char16_t* kCPF = u"12345678909";

const Value kValues[] = {
    {Put<InfANTT, &IXMLInfANTT::Set_RNTRC>, kRNTRC},
    {Put<Tracao, &IXMLVeicTracao::Set_CInt>, u"Cint"},
    {Put<Tracao, &IXMLVeicTracao::Set_Placa>, u"ABC1234"},
    {Put<Tracao, &IXMLVeicTracao::Set_RENAVAM>, u"123456789"},
    {Put<Tracao, &IXMLVeicTracao::Set_Tara>, u"10"},
    {Put<Tracao, &IXMLVeicTracao::Set_CapKG>, u"10"},
    {Put<Tracao, &IXMLVeicTracao::Set_CapM3>, u"10"},
    {Put<Prop, &IXMLProp::Set_CPF>, kCPF},
    {Put<Prop, &IXMLProp::Set_RNTRC>, kRNTRC},
    {Put<Prop, &IXMLProp::Set_XNome>, u"JOSE CARLOS PEREIRA"},
    {Put<Prop, &IXMLProp::Set_IE>, u"012"},
    {Put<Prop, &IXMLProp::Set_UF>, u"BA"},
    {Put<Prop, &IXMLProp::Set_TpProp>, u"0"},
    {Put<Condutor, &IXMLCondutor::Set_XNome>, u"Nome do condutor"},
    {Put<Condutor, &IXMLCondutor::Set_CPF>, kCPF},
    {Put<Tracao, &IXMLVeicTracao::Set_TpRod>, u"01"},
    {Put<Tracao, &IXMLVeicTracao::Set_TpCar>, u"02"},
    {Put<Tracao, &IXMLVeicTracao::Set_UF>, u"BA"},
};

}  // namespace

RodoRoot BuildSampleRoadModal(const std::filesystem::path& file) {
  RodoRoot doc = NewRodoDocument();
  for (const Value& v : kValues) v.write(doc, v.text);
  doc->OwnerDocument()->SaveToFile(file.string());
  return doc;
}

}  // namespace mdfe::editor::orquelin

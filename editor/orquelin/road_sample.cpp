#include "editor/orquelin/road_sample.h"

#include "platform/files/files.h"

namespace mdfe::editor::orquelin {

namespace {

// One vehicle with its owner and driver; owner and driver are the same person.
constexpr const char16_t* kRNTRC = u"12345678";
constexpr const char16_t* kCPF = u"12345678909";

}  // namespace

// The elements appear in the order they are first written, the schema's.
RodoRoot BuildSampleRoadModal(const std::filesystem::path& file) {
  RodoRoot doc = mdfeModalRodoviario_v300::NewRodoDocument();
  doc->Get_InfANTT()->Set_RNTRC(kRNTRC);
  const auto tracao = doc->Get_VeicTracao();
  tracao->Set_CInt(u"Cint");
  tracao->Set_Placa(u"ABC1234");
  tracao->Set_RENAVAM(u"123456789");
  tracao->Set_Tara(u"10");
  tracao->Set_CapKG(u"10");
  tracao->Set_CapM3(u"10");
  const auto prop = tracao->Get_Prop();
  prop->Set_CPF(kCPF);
  prop->Set_RNTRC(kRNTRC);
  prop->Set_XNome(u"JOSE CARLOS PEREIRA");
  prop->Set_IE(u"012");
  prop->Set_UF(u"BA");
  prop->Set_TpProp(u"0");
  const auto condutor = tracao->Get_Condutor();
  condutor->Set_XNome(u"Nome do condutor");
  condutor->Set_CPF(kCPF);
  tracao->Set_TpRod(u"01");
  tracao->Set_TpCar(u"02");
  tracao->Set_UF(u"BA");
  // The program names this file: a link put in its place is never written through.
  platform::WriteFileAtomic(file, doc->OwnerDocument()->SaveToBytes(), platform::LinkPolicy::Refuse);
  return doc;
}

}  // namespace mdfe::editor::orquelin

#include "documents/dulmerak/dulmerak_table.h"

#include <utility>

namespace mdfe::editor::dulmerak {

namespace {

using namespace mdfeModalRodoviario_v300;

// A repeated element is addressed as its first item: building, each list
// gets the one item its NewItem row appends; reading, a list without items
// reads as empty rows (and so does everything under it).
constexpr auto Rodo = Start<IXMLRodo>;
constexpr auto InfANTT = Rodo / CHILD(InfANTT);
constexpr auto CIOT = InfANTT / FIRST_ITEM(InfCIOT);
constexpr auto Disp = InfANTT / CHILD(ValePed) / FIRST_OWN_ITEM(Disp);  // valePed is the list of disp items
constexpr auto Contratante = InfANTT / FIRST_ITEM(InfContratante);
constexpr auto Pag = InfANTT / FIRST_ITEM(InfPag);
constexpr auto Comp = Pag / FIRST_ITEM(Comp);
constexpr auto Prazo = Pag / FIRST_ITEM(InfPrazo);
constexpr auto Banc = Pag / CHILD(InfBanc);
constexpr auto Tracao = Rodo / CHILD(VeicTracao);
constexpr auto TracaoProp = Tracao / CHILD(Prop);
constexpr auto Condutor = Tracao / CHILD(Condutor);  // one driver in this binding
constexpr auto Reboque = Rodo / FIRST_ITEM(VeicReboque);
constexpr auto ReboqueProp = Reboque / CHILD(Prop);
constexpr auto Lacre = Rodo / FIRST_ITEM(LacRodo);

using Row = FieldRow<IXMLRodo>;

// The owner (prop) of a vehicle: the same seven rows under each.
template <class Owner>
std::vector<Row> PropRows(const Owner& prop, const char* grid) {
  return {Cell(grid, u"CPF", AsTyped, prop, FIELD(CPF), Reads),
          Cell(grid, u"CNPJ", AsTyped, prop, FIELD(CNPJ), Reads),
          Cell(grid, u"RNTRC", AsTyped, prop, FIELD(RNTRC), Reads),
          Cell(grid, u"XNome", AsTyped, prop, FIELD(XNome), Reads),
          Cell(grid, u"IE", AsTyped, prop, FIELD(IE), Reads),
          Cell(grid, u"UF", AsTyped, prop, FIELD(UF), Reads),
          Cell(grid, u"TpProp", AsTyped, prop, FIELD(TpProp), Reads)};
}

// The first six fields of a vehicle, traction or trailer.
template <class Vehicle>
std::vector<Row> VehicleRows(const Vehicle& vehicle, const char* grid) {
  return {Cell(grid, u"CInt", AsTyped, vehicle, FIELD(CInt), Reads),
          Cell(grid, u"Placa", AsTyped, vehicle, FIELD(Placa), Reads),
          Cell(grid, u"RENAVAM", AsTyped, vehicle, FIELD(RENAVAM), Reads),
          Cell(grid, u"Tara", AsTyped, vehicle, FIELD(Tara), Reads),
          Cell(grid, u"CapKG", AsTyped, vehicle, FIELD(CapKG), Reads),
          Cell(grid, u"CapM3", AsTyped, vehicle, FIELD(CapM3), Reads)};
}

void Append(std::vector<Row>& rows, std::vector<Row> more) {
  rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Every value goes in as typed, an empty one as an empty element. "Abrir"
// reads every row back but the traction vehicle's tpRod, tpCar and UF.
RodoTable DulmerakTable(RodoTable::Routines routines) {
  std::vector<Row> rows = {
      Cell("ValueListEditor1", u"RNTRC", AsTyped, InfANTT, FIELD(RNTRC), Reads),
      NewItem(CIOT),
      Cell("ValueListEditor8", u"CIOT", AsTyped, CIOT, FIELD(CIOT), Reads),
      Cell("ValueListEditor8", u"CPF", AsTyped, CIOT, FIELD(CPF), Reads),
      Cell("ValueListEditor8", u"CNPJ", AsTyped, CIOT, FIELD(CNPJ), Reads),
      NewItem(Disp),
      Cell("ValueListEditor7", u"CNPJForm", AsTyped, Disp, FIELD(CNPJForn), Reads),
      Cell("ValueListEditor7", u"CNPJPg", AsTyped, Disp, FIELD(CNPJPg), Reads),
      Cell("ValueListEditor7", u"CPFPg", AsTyped, Disp, FIELD(CPFPg), Reads),
      Cell("ValueListEditor7", u"nCompra", AsTyped, Disp, FIELD(NCompra), Reads),
      Cell("ValueListEditor7", u"vValePed", AsTyped, Disp, FIELD(VValePed), Reads),
      NewItem(Contratante),
      Cell("ValueListEditor11", u"CPF", AsTyped, Contratante, FIELD(CPF), Reads),
      Cell("ValueListEditor11", u"CNPJ", AsTyped, Contratante, FIELD(CNPJ), Reads),
      Cell("ValueListEditor11", u"IdEstrangeiro", AsTyped, Contratante, FIELD(IdEstrangeiro), Reads),
      NewItem(Pag),
      Cell("ValueListEditor12", u"XNome", AsTyped, Pag, FIELD(XNome), Reads),
      Cell("ValueListEditor12", u"CPF", AsTyped, Pag, FIELD(CPF), Reads),
      Cell("ValueListEditor12", u"CNPJ", AsTyped, Pag, FIELD(CNPJ), Reads),
      Cell("ValueListEditor12", u"IdEstrangeiro", AsTyped, Pag, FIELD(IdEstrangeiro), Reads),
      NewItem(Comp),
      Cell("ValueListEditor13", u"TpComp", AsTyped, Comp, FIELD(TpComp), Reads),
      Cell("ValueListEditor13", u"VComp", AsTyped, Comp, FIELD(VComp), Reads),
      Cell("ValueListEditor13", u"XComp", AsTyped, Comp, FIELD(XComp), Reads),
      Cell("ValueListEditor12", u"VContrato", AsTyped, Pag, FIELD(VContrato), Reads),
      Cell("ValueListEditor12", u"IndPag", AsTyped, Pag, FIELD(IndPag), Reads),
      NewItem(Prazo),
      Cell("ValueListEditor14", u"NParcela", AsTyped, Prazo, FIELD(NParcela), Reads),
      Cell("ValueListEditor14", u"DVenc", AsTyped, Prazo, FIELD(DVenc), Reads),
      Cell("ValueListEditor14", u"VParcela", AsTyped, Prazo, FIELD(VParcela), Reads),
      Cell("ValueListEditor15", u"CodBanco", AsTyped, Banc, FIELD(CodBanco), Reads),
      Cell("ValueListEditor15", u"CodAgencia", AsTyped, Banc, FIELD(CodAgencia), Reads),
      Cell("ValueListEditor15", u"CNPJIPEF", AsTyped, Banc, FIELD(CNPJIPEF), Reads),
  };
  Append(rows, VehicleRows(Tracao, "ValueListEditor2"));
  Append(rows, PropRows(TracaoProp, "ValueListEditor3"));
  Append(rows, {
      Cell("ValueListEditor4", u"xNome", AsTyped, Condutor, FIELD(XNome), Reads),
      Cell("ValueListEditor4", u"CPF", AsTyped, Condutor, FIELD(CPF), Reads),
      Cell("ValueListEditor2", u"TpRod", AsTyped, Tracao, FIELD(TpRod), BuildOnly),
      Cell("ValueListEditor2", u"TpCar", AsTyped, Tracao, FIELD(TpCar), BuildOnly),
      Cell("ValueListEditor2", u"UF", AsTyped, Tracao, FIELD(UF), BuildOnly),
      NewItem(Reboque),
  });
  Append(rows, VehicleRows(Reboque, "ValueListEditor5"));
  Append(rows, PropRows(ReboqueProp, "ValueListEditor6"));
  Append(rows, {
      Cell("ValueListEditor5", u"TpCar", AsTyped, Reboque, FIELD(TpCar), Reads),
      Cell("ValueListEditor5", u"UF", AsTyped, Reboque, FIELD(UF), Reads),
      Cell("ValueListEditor9", u"CodAgPorto", AsTyped, Rodo, FIELD(CodAgPorto), Reads),
      NewItem(Lacre),
      Cell("ValueListEditor10", u"NLacre", AsTyped, Lacre, FIELD(NLacre), Reads),
  });
  // The traction vehicle's last row has no key: nothing writes or reads it.
  return RodoTable(std::move(routines), std::move(rows), {{"ValueListEditor2", u""}});
}

}  // namespace mdfe::editor::dulmerak

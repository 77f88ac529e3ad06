#include "documents/dulmerak/dulmerak_table.h"

#include <utility>

namespace mdfe::editor::dulmerak {

namespace {

using namespace mdfeModalRodoviario_v300;

// A repeated element is addressed as its first item: building, each list
// gets the one item its NewItem or OptionalItem row appends; reading, a list
// without items reads as empty rows (and so does everything under it).
constexpr auto Rodo = Start<IXMLRodo>;
constexpr auto InfANTT = Rodo / CHILD(InfANTT);
constexpr auto CIOT = InfANTT / FIRST_ITEM(InfCIOT);
constexpr auto ValePed = InfANTT / CHILD(ValePed);
constexpr auto Disp = ValePed / FIRST_OWN_ITEM(Disp);  // valePed is the list of disp items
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

template <class Nav, class Acc>
Row Typed(const char* grid, const char16_t* key, const Nav& nav, const Acc& field) {
  return Cell(grid, key, AsTyped, nav, field);
}

// The CPF, CNPJ or foreign identifier of a party: one of them.
template <class Party>
Row PartyChoice(const char* grid, const Party& party) {
  return Choice({Typed(grid, u"CPF", party, FIELD(CPF))}, {Typed(grid, u"CNPJ", party, FIELD(CNPJ))},
                {Typed(grid, u"IdEstrangeiro", party, FIELD(IdEstrangeiro))});
}

// The owner (prop) of a vehicle, optional: the same rows under each.
template <class Owner>
std::vector<Row> PropRows(const Owner& prop, const char* grid) {
  return {OptionalGroup(prop),
          Choice({Typed(grid, u"CPF", prop, FIELD(CPF))}, {Typed(grid, u"CNPJ", prop, FIELD(CNPJ))}),
          Typed(grid, u"RNTRC", prop, FIELD(RNTRC)),
          Typed(grid, u"XNome", prop, FIELD(XNome)),
          Typed(grid, u"IE", prop, FIELD(IE)),
          Typed(grid, u"UF", prop, FIELD(UF)),
          Typed(grid, u"TpProp", prop, FIELD(TpProp))};
}

// The first six fields of a vehicle, traction or trailer.
template <class Vehicle>
std::vector<Row> VehicleRows(const Vehicle& vehicle, const char* grid) {
  return {Typed(grid, u"CInt", vehicle, FIELD(CInt)),
          Typed(grid, u"Placa", vehicle, FIELD(Placa)),
          Typed(grid, u"RENAVAM", vehicle, FIELD(RENAVAM)),
          Typed(grid, u"Tara", vehicle, FIELD(Tara)),
          Typed(grid, u"CapKG", vehicle, FIELD(CapKG)),
          Typed(grid, u"CapM3", vehicle, FIELD(CapM3))};
}

void Append(std::vector<Row>& rows, std::vector<Row> more) {
  rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Every value goes in as typed, an empty one as an empty element, and every
// one is read back. The items of the optional lists and groups (infANTT and
// all it holds but the payment's components, the owners, the trailer, the
// seal) are written only when one of their cells holds a value; of each
// choice of the schema only the first alternative holding a value is
// written: the CPF before the CNPJ before the foreign identifier, the bank
// and its agency before the payment institution's CNPJ.
RodoTable DulmerakTable(RodoTable::Routines routines) {
  constexpr const char* V12 = "ValueListEditor12";
  std::vector<Row> rows = {
      OptionalGroup(InfANTT),
      Typed("ValueListEditor1", u"RNTRC", InfANTT, FIELD(RNTRC)),
      OptionalItem(CIOT),
      Typed("ValueListEditor8", u"CIOT", CIOT, FIELD(CIOT)),
      Choice({Typed("ValueListEditor8", u"CPF", CIOT, FIELD(CPF))},
             {Typed("ValueListEditor8", u"CNPJ", CIOT, FIELD(CNPJ))}),
      OptionalGroup(ValePed),
      NewItem(Disp),
      Typed("ValueListEditor7", u"CNPJForm", Disp, FIELD(CNPJForn)),
      Choice({Typed("ValueListEditor7", u"CNPJPg", Disp, FIELD(CNPJPg))},
             {Typed("ValueListEditor7", u"CPFPg", Disp, FIELD(CPFPg))}),
      Typed("ValueListEditor7", u"nCompra", Disp, FIELD(NCompra)),
      Typed("ValueListEditor7", u"vValePed", Disp, FIELD(VValePed)),
      OptionalItem(Contratante),
      PartyChoice("ValueListEditor11", Contratante),
      OptionalItem(Pag),
      Typed(V12, u"XNome", Pag, FIELD(XNome)),
      PartyChoice(V12, Pag),
      NewItem(Comp),
      Typed("ValueListEditor13", u"TpComp", Comp, FIELD(TpComp)),
      Typed("ValueListEditor13", u"VComp", Comp, FIELD(VComp)),
      Typed("ValueListEditor13", u"XComp", Comp, FIELD(XComp)),
      Typed(V12, u"VContrato", Pag, FIELD(VContrato)),
      Typed(V12, u"IndPag", Pag, FIELD(IndPag)),
      OptionalItem(Prazo),
      Typed("ValueListEditor14", u"NParcela", Prazo, FIELD(NParcela)),
      Typed("ValueListEditor14", u"DVenc", Prazo, FIELD(DVenc)),
      Typed("ValueListEditor14", u"VParcela", Prazo, FIELD(VParcela)),
      OptionalGroup(Banc),
      Choice({Typed("ValueListEditor15", u"CodBanco", Banc, FIELD(CodBanco)),
              Typed("ValueListEditor15", u"CodAgencia", Banc, FIELD(CodAgencia))},
             {Typed("ValueListEditor15", u"CNPJIPEF", Banc, FIELD(CNPJIPEF))}),
  };
  Append(rows, VehicleRows(Tracao, "ValueListEditor2"));
  Append(rows, PropRows(TracaoProp, "ValueListEditor3"));
  Append(rows, {
      Typed("ValueListEditor4", u"xNome", Condutor, FIELD(XNome)),
      Typed("ValueListEditor4", u"CPF", Condutor, FIELD(CPF)),
      Typed("ValueListEditor2", u"TpRod", Tracao, FIELD(TpRod)),
      Typed("ValueListEditor2", u"TpCar", Tracao, FIELD(TpCar)),
      Typed("ValueListEditor2", u"UF", Tracao, FIELD(UF)),
      OptionalItem(Reboque),
  });
  Append(rows, VehicleRows(Reboque, "ValueListEditor5"));
  Append(rows, PropRows(ReboqueProp, "ValueListEditor6"));
  Append(rows, {
      Typed("ValueListEditor5", u"TpCar", Reboque, FIELD(TpCar)),
      Typed("ValueListEditor5", u"UF", Reboque, FIELD(UF)),
      Typed("ValueListEditor9", u"CodAgPorto", Rodo, FIELD(CodAgPorto)),
      OptionalItem(Lacre),
      Typed("ValueListEditor10", u"NLacre", Lacre, FIELD(NLacre)),
  });
  // The traction vehicle's last row has no key: nothing writes or reads it.
  return RodoTable(std::move(routines), std::move(rows), {{"ValueListEditor2", u""}});
}

}  // namespace mdfe::editor::dulmerak

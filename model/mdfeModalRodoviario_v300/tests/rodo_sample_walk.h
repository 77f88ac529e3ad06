// The walk over a sample road-modal part for both generations of the rodo
// tree: the current unit's and the older one, which has no infPag and no
// xNome or idEstrangeiro in infContratante. The walk follows the interface it
// is given; each unit's tests pin down which shape it has.
#pragma once

#include <memory>
#include <string>

#include "model/xmlfw/tests/field_walk.h"

namespace mdfe::test {

namespace sample_walk {


// Payment and contractor entries take the branches of the schema's choice in
// turn: CPF, CNPJ and, where the generation has it, the foreign identifier.
template <class Party>
void WalkParty(const FieldWalk& w, const std::shared_ptr<Party>& party, int i) {
  // XNome exists only in the current generation. When present, it is walked first for every party,
  // ahead of the identifiers.
  if constexpr (requires { party->Get_XNome(); }) WALK_FIELD(w, party, XNome, Nth(u"Contratante ", i));
  if constexpr (requires { party->Get_IdEstrangeiro(); }) {
    // Every third party (i = 2, 5, ...) takes the foreign identifier and returns, so it gets no
    // CPF or CNPJ.
    if (i % 3 == 2) {
      WALK_FIELD(w, party, IdEstrangeiro, u"EXT-123456");
      return;
    }
  }
  // With three parties the current generation gives CPF, CNPJ, idEstrangeiro. The older one gives
  // CPF, CNPJ, CNPJ.
  if (i % 3 == 0) {
    WALK_FIELD(w, party, CPF, u"12345678909");
  } else {
    WALK_FIELD(w, party, CNPJ, u"12345678000195");
  }
}

template <class InfPag>
void WalkInfPag(const FieldWalk& w, const std::shared_ptr<InfPag>& pag, int i) {
  // infPag starts with the same party members, so the contractor pattern is reused with the
  // payment's index.
  WalkParty(w, pag, i);
  auto components = pag->Get_Comp();
  for (int k = 0; k < w.Items(components, 2); ++k) {
    auto comp = w.Item(components, k);
    WALK_FIELD(w, comp, TpComp, k == 0 ? u"01" : u"99");
    // Nth appends the item number, giving "101.50" and "102.50".
    WALK_FIELD(w, comp, VComp, Nth(u"10", k) + u".50");
    WALK_FIELD(w, comp, XComp, Nth(u"Componente ", k));
  }
  WALK_FIELD(w, pag, VContrato, u"1500.00");
  WALK_FIELD(w, pag, IndPag, u"1");
  auto terms = pag->Get_InfPrazo();
  for (int k = 0; k < w.Items(terms, 2); ++k) {
    auto term = w.Item(terms, k);
    WALK_FIELD(w, term, NParcela, Nth(u"00", k));
    WALK_FIELD(w, term, DVenc, Nth(u"2020-02-1", k));
    WALK_FIELD(w, term, VParcela, u"750.00");
  }
  auto bank = pag->Get_InfBanc();
  // The second payment (i = 1) names CNPJIPEF. The others give bank code and agency instead.
  if (i == 1) {
    WALK_FIELD(w, bank, CNPJIPEF, u"11222333000181");
  } else {
    WALK_FIELD(w, bank, CodBanco, u"001");
    WALK_FIELD(w, bank, CodAgencia, u"1234-5");
  }
}

template <class Vehicle>
void WalkVehicleStart(const FieldWalk& w, const std::shared_ptr<Vehicle>& vehicle, int i) {
  // With index 0 the tractor gets "V1". The trailers pass i + 1 and get "V2" and "V3", so no
  // identifiers repeat.
  WALK_FIELD(w, vehicle, CInt, Nth(u"V", i));
  WALK_FIELD(w, vehicle, Placa, Nth(u"ABC1D2", i));
  WALK_FIELD(w, vehicle, RENAVAM, Nth(u"12345678", i));
  WALK_FIELD(w, vehicle, Tara, u"8000");
  WALK_FIELD(w, vehicle, CapKG, u"20000");
  WALK_FIELD(w, vehicle, CapM3, u"60");
}

template <class Prop>
void WalkProp(const FieldWalk& w, const std::shared_ptr<Prop>& prop, bool company) {
  // The tractor's owner is a person (CPF). Each trailer's owner is a company (CNPJ).
  if (company) {
    WALK_FIELD(w, prop, CNPJ, u"12345678000195");
  } else {
    WALK_FIELD(w, prop, CPF, u"12345678909");
  }
  WALK_FIELD(w, prop, RNTRC, u"12345678");
  WALK_FIELD(w, prop, XNome, u"JOSÉ PROPRIETÁRIO");
  WALK_FIELD(w, prop, IE, u"012345678");
  WALK_FIELD(w, prop, UF, u"BA");
  WALK_FIELD(w, prop, TpProp, u"0");
}

}  // namespace sample_walk

template <class Rodo>
void WalkRodoTree(const FieldWalk& w, const std::shared_ptr<Rodo>& rodo) {
  // The walk keeps the rodo declaration's order: infANTT, veicTracao, veicReboque, codAgPorto,
  // lacRodo.
  auto antt = rodo->Get_InfANTT();
  WALK_FIELD(w, antt, RNTRC, u"12345678");
  auto ciots = antt->Get_InfCIOT();
  for (int i = 0; i < w.Items(ciots, 2); ++i) {
    auto ciot = w.Item(ciots, i);
    WALK_FIELD(w, ciot, CIOT, Nth(u"12345678901", i));
    if (i == 0) {
      WALK_FIELD(w, ciot, CPF, u"12345678909");
    } else {
      WALK_FIELD(w, ciot, CNPJ, u"12345678000195");
    }
  }
  auto vouchers = antt->Get_ValePed();
  // ValePed is a collection, not a list, so it is not walked through Items. Building makes two
  // entries, other modes take the document's count, and Check demands the two that were built.
  const int dispCount = w.Building() ? 2 : vouchers->Count();
  if (w.Checking()) {
    EXPECT_EQ(dispCount, 2);
  }
  for (int i = 0; i < dispCount; ++i) {
    // Building appends each disp with Add. Reading takes the existing one by index.
    auto disp = w.Building() ? vouchers->Add() : vouchers->Get_Disp(i);
    WALK_FIELD(w, disp, CNPJForn, u"11222333000181");
    if (i == 0) {
      WALK_FIELD(w, disp, CNPJPg, u"12345678000195");
    } else {
      WALK_FIELD(w, disp, CPFPg, u"12345678909");
    }
    WALK_FIELD(w, disp, NCompra, Nth(u"98765", i));
    WALK_FIELD(w, disp, VValePed, u"35.80");
  }
  auto contractors = antt->Get_InfContratante();
  for (int i = 0; i < w.Items(contractors, 3); ++i) sample_walk::WalkParty(w, w.Item(contractors, i), i);
  // The older generation has no Get_InfPag, so this requires test drops the whole block at compile
  // time.
  if constexpr (requires { antt->Get_InfPag(); }) {
    auto payments = antt->Get_InfPag();
    for (int i = 0; i < w.Items(payments, 3); ++i) sample_walk::WalkInfPag(w, w.Item(payments, i), i);
  }

  auto tractor = rodo->Get_VeicTracao();
  sample_walk::WalkVehicleStart(w, tractor, 0);
  sample_walk::WalkProp(w, tractor->Get_Prop(), false);
  auto driver = tractor->Get_Condutor();
  WALK_FIELD(w, driver, XNome, u"João da Silva");
  WALK_FIELD(w, driver, CPF, u"98765432100");
  WALK_FIELD(w, tractor, TpRod, u"02");
  WALK_FIELD(w, tractor, TpCar, u"02");
  WALK_FIELD(w, tractor, UF, u"SP");

  auto trailers = rodo->Get_VeicReboque();
  for (int i = 0; i < w.Items(trailers, 2); ++i) {
    auto trailer = w.Item(trailers, i);
    sample_walk::WalkVehicleStart(w, trailer, i + 1);
    sample_walk::WalkProp(w, trailer->Get_Prop(), true);
    WALK_FIELD(w, trailer, TpCar, u"03");
    WALK_FIELD(w, trailer, UF, u"MG");
  }
  // Walked after the trailers, matching its place in the schema order.
  WALK_FIELD(w, rodo, CodAgPorto, u"AGPORTO1");
  auto seals = rodo->Get_LacRodo();
  // The two seals get "LR1" and "LR2".
  for (int i = 0; i < w.Items(seals, 2); ++i) WALK_FIELD(w, w.Item(seals, i), NLacre, Nth(u"LR", i));
}


}  // namespace mdfe::test

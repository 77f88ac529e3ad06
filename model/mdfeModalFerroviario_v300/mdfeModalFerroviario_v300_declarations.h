// The rail modal part of an MDF-e (schema 3.00), root ferrov: every class of
// the unit with its members in schema order (notation: model/xmlfw/binding.h).
#pragma once

#define FERROV_V300_CLASSES(C)        \
  C(NODE, Ferrov, FERROV_V300_Ferrov) \
  C(NODE, Trem, FERROV_V300_Trem)     \
  C(NODE, Vag, FERROV_V300_Vag)

#define FERROV_V300_LISTS(L) L(Vag)

#define FERROV_V300_Ferrov(F, C)     \
  F(C, CHILD, Trem, trem, Trem)      \
  F(C, LIST, Vag, vag, Vag)

#define FERROV_V300_Trem(F, C)    \
  F(C, TEXT, XPref, xPref, _)     \
  F(C, TEXT, DhTrem, dhTrem, _)   \
  F(C, TEXT, XOri, xOri, _)       \
  F(C, TEXT, XDest, xDest, _)     \
  F(C, TEXT, QVag, qVag, _)

#define FERROV_V300_Vag(F, C)     \
  F(C, TEXT, PesoBC, pesoBC, _)   \
  F(C, TEXT, PesoR, pesoR, _)     \
  F(C, TEXT, TpVag, tpVag, _)     \
  F(C, TEXT, Serie, serie, _)     \
  F(C, TEXT, NVag, nVag, _)       \
  F(C, TEXT, NSeq, nSeq, _)       \
  F(C, TEXT, TU, TU, _)

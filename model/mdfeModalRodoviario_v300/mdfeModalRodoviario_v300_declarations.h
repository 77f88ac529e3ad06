// The road-modal part of an MDF-e (schema 3.00), root rodo: every class of the
// unit with its members in schema order (notation: model/xmlfw/binding.h).
// The payment units reuse the infPag subtree; a variant expands
// RODO_V300_CLASSES_WITH and RODO_V300_LISTS_WITH with the prefix of its changes.
#pragma once

// The unit itself expands every entry with the XMLFW_UNCHANGED_ prefix, where a variant passes the
// prefix of its own changes.
#define RODO_V300_CLASSES(C) RODO_V300_CLASSES_WITH(C, XMLFW_UNCHANGED_)
// Lists use the same prefix as the classes, so a variant's changes reach both.
#define RODO_V300_LISTS(L) RODO_V300_LISTS_WITH(L, XMLFW_UNCHANGED_)

// Every class and list passes through a variant's changes (prefix P).
#define RODO_V300_CLASSES_WITH(C, P)                                \
  XMLFW_ENTRY(C, P, NODE, Rodo, RODO_V300_Rodo)                     \
  XMLFW_ENTRY(C, P, NODE, InfANTT, RODO_V300_InfANTT)               \
  XMLFW_ENTRY(C, P, NODE, InfCIOT, RODO_V300_InfCIOT)               \
  XMLFW_ENTRY(C, P, COLLECTION, ValePed, RODO_V300_ValePed)         \
  XMLFW_ENTRY(C, P, NODE, Disp, RODO_V300_Disp)                     \
  XMLFW_ENTRY(C, P, NODE, InfContratante, RODO_V300_InfContratante) \
  RODO_V300_PAYMENT_CLASSES_WITH(C, P)                              \
  XMLFW_ENTRY(C, P, NODE, VeicTracao, RODO_V300_VeicTracao)         \
  XMLFW_ENTRY(C, P, NODE, Prop, RODO_V300_Prop)                     \
  XMLFW_ENTRY(C, P, NODE, Condutor, RODO_V300_Condutor)             \
  XMLFW_ENTRY(C, P, NODE, VeicReboque, RODO_V300_VeicReboque)       \
  XMLFW_ENTRY(C, P, NODE, LacRodo, RODO_V300_LacRodo)

// These are the repeated classes. ValePed is absent because it is a COLLECTION of Disp. Condutor,
// Prop and InfBanc are single children.
#define RODO_V300_LISTS_WITH(L, P)       \
  XMLFW_LIST_ENTRY(L, P, InfCIOT)        \
  XMLFW_LIST_ENTRY(L, P, InfContratante) \
  RODO_V300_PAYMENT_LISTS_WITH(L, P)     \
  XMLFW_LIST_ENTRY(L, P, VeicReboque)    \
  XMLFW_LIST_ENTRY(L, P, LacRodo)

// The ANTT payment information (infPag with Comp, infPrazo and infBanc).
#define RODO_V300_PAYMENT_CLASSES(C) RODO_V300_PAYMENT_CLASSES_WITH(C, XMLFW_UNCHANGED_)
// The payment subtree on its own, usable apart from the rest of the unit.
#define RODO_V300_PAYMENT_LISTS(L) RODO_V300_PAYMENT_LISTS_WITH(L, XMLFW_UNCHANGED_)

// The payment classes are spliced into the unit's class list between InfContratante and
// VeicTracao.
#define RODO_V300_PAYMENT_CLASSES_WITH(C, P)            \
  XMLFW_ENTRY(C, P, NODE, InfPag, RODO_V300_InfPag)     \
  XMLFW_ENTRY(C, P, NODE, Comp, RODO_V300_Comp)         \
  XMLFW_ENTRY(C, P, NODE, InfPrazo, RODO_V300_InfPrazo) \
  XMLFW_ENTRY(C, P, NODE, InfBanc, RODO_V300_InfBanc)

// Comp and infPrazo repeat inside each infPag. InfBanc is one child per payment and is not listed.
#define RODO_V300_PAYMENT_LISTS_WITH(L, P) \
  XMLFW_LIST_ENTRY(L, P, InfPag)           \
  XMLFW_LIST_ENTRY(L, P, Comp)             \
  XMLFW_LIST_ENTRY(L, P, InfPrazo)

// In schema order codAgPorto comes after the trailer list and before the seals. The sample walk
// follows this order.
#define RODO_V300_Rodo(F, C)                               \
  F(C, CHILD, InfANTT, infANTT, InfANTT)                   \
  F(C, CHILD, VeicTracao, veicTracao, VeicTracao)          \
  F(C, LIST, VeicReboque, veicReboque, VeicReboque)        \
  F(C, TEXT, CodAgPorto, codAgPorto, _)                    \
  F(C, LIST, LacRodo, lacRodo, LacRodo)

// valePed is one child that itself holds the repeated disp entries.
#define RODO_V300_InfANTT(F, C)                                     \
  F(C, TEXT, RNTRC, RNTRC, _)                                       \
  F(C, LIST, InfCIOT, infCIOT, InfCIOT)                             \
  F(C, CHILD, ValePed, valePed, ValePed)                            \
  F(C, LIST, InfContratante, infContratante, InfContratante)        \
  F(C, LIST, InfPag, infPag, InfPag)

// Both CPF and CNPJ are members. The sample sets only one of them per item.
#define RODO_V300_InfCIOT(F, C) \
  F(C, TEXT, CIOT, CIOT, _)     \
  F(C, TEXT, CPF, CPF, _)       \
  F(C, TEXT, CNPJ, CNPJ, _)

// The ValePed node's only member is its items, reached with Add, Insert, Count and Get_Disp.
#define RODO_V300_ValePed(F, C) F(C, ITEMS, Disp, disp, Disp)

// The payer is either CNPJPg or CPFPg. The sample uses each once.
#define RODO_V300_Disp(F, C)          \
  F(C, TEXT, CNPJForn, CNPJForn, _)   \
  F(C, TEXT, CNPJPg, CNPJPg, _)       \
  F(C, TEXT, CPFPg, CPFPg, _)         \
  F(C, TEXT, NCompra, nCompra, _)     \
  F(C, TEXT, VValePed, vValePed, _)

// A loaded file's infContrato has no member here, yet the foreign-file test shows it survives a
// load and save unchanged.
#define RODO_V300_InfContratante(F, C)          \
  F(C, TEXT, XNome, xNome, _)                   \
  F(C, TEXT, CPF, CPF, _)                       \
  F(C, TEXT, CNPJ, CNPJ, _)                     \
  F(C, TEXT, IdEstrangeiro, idEstrangeiro, _)

// The four leading members repeat InfContratante's party fields. This lets one walk template serve
// both classes.
#define RODO_V300_InfPag(F, C)                      \
  F(C, TEXT, XNome, xNome, _)                       \
  F(C, TEXT, CPF, CPF, _)                           \
  F(C, TEXT, CNPJ, CNPJ, _)                         \
  F(C, TEXT, IdEstrangeiro, idEstrangeiro, _)       \
  F(C, LIST, Comp, Comp, Comp)                      \
  F(C, TEXT, VContrato, vContrato, _)               \
  F(C, TEXT, IndPag, indPag, _)                     \
  F(C, LIST, InfPrazo, infPrazo, InfPrazo)          \
  F(C, CHILD, InfBanc, infBanc, InfBanc)

// The element name is capitalised Comp, as the payment-path test's output shows.
#define RODO_V300_Comp(F, C)      \
  F(C, TEXT, TpComp, tpComp, _)   \
  F(C, TEXT, VComp, vComp, _)     \
  F(C, TEXT, XComp, xComp, _)

#define RODO_V300_InfPrazo(F, C)      \
  F(C, TEXT, NParcela, nParcela, _)   \
  F(C, TEXT, DVenc, dVenc, _)         \
  F(C, TEXT, VParcela, vParcela, _)

// CNPJIPEF is the alternative to codBanco with codAgencia. The sample uses it for one payment.
#define RODO_V300_InfBanc(F, C)           \
  F(C, TEXT, CodBanco, codBanco, _)       \
  F(C, TEXT, CodAgencia, codAgencia, _)   \
  F(C, TEXT, CNPJIPEF, CNPJIPEF, _)

// Condutor is a single child. In a file with several, only the first is reachable and the rest are
// kept on save.
#define RODO_V300_VeicTracao(F, C)                \
  F(C, TEXT, CInt, cInt, _)                       \
  F(C, TEXT, Placa, placa, _)                     \
  F(C, TEXT, RENAVAM, RENAVAM, _)                 \
  F(C, TEXT, Tara, tara, _)                       \
  F(C, TEXT, CapKG, capKG, _)                     \
  F(C, TEXT, CapM3, capM3, _)                     \
  F(C, CHILD, Prop, prop, Prop)                   \
  F(C, CHILD, Condutor, condutor, Condutor)       \
  F(C, TEXT, TpRod, tpRod, _)                     \
  F(C, TEXT, TpCar, tpCar, _)                     \
  F(C, TEXT, UF, UF, _)

// Declared once, Prop serves both vehicle classes.
#define RODO_V300_Prop(F, C)      \
  F(C, TEXT, CPF, CPF, _)         \
  F(C, TEXT, CNPJ, CNPJ, _)       \
  F(C, TEXT, RNTRC, RNTRC, _)     \
  F(C, TEXT, XNome, xNome, _)     \
  F(C, TEXT, IE, IE, _)           \
  F(C, TEXT, UF, UF, _)           \
  F(C, TEXT, TpProp, tpProp, _)

#define RODO_V300_Condutor(F, C) \
  F(C, TEXT, XNome, xNome, _)    \
  F(C, TEXT, CPF, CPF, _)

// Like VeicTracao without condutor and tpRod. Its first six fields match, so the walk shares one
// template for them.
#define RODO_V300_VeicReboque(F, C)   \
  F(C, TEXT, CInt, cInt, _)           \
  F(C, TEXT, Placa, placa, _)         \
  F(C, TEXT, RENAVAM, RENAVAM, _)     \
  F(C, TEXT, Tara, tara, _)           \
  F(C, TEXT, CapKG, capKG, _)         \
  F(C, TEXT, CapM3, capM3, _)         \
  F(C, CHILD, Prop, prop, Prop)       \
  F(C, TEXT, TpCar, tpCar, _)         \
  F(C, TEXT, UF, UF, _)

// Each seal holds just its number.
#define RODO_V300_LacRodo(F, C) F(C, TEXT, NLacre, nLacre, _)

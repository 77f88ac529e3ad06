// The road-modal part of schema 3.00 in the older generation the DAMDFE
// printer reads (notation: model/xmlfw/binding.h): the road-modal unit's tree
// without the ANTT payment information (infPag with Comp, infPrazo, infBanc)
// and without xNome and idEstrangeiro in infContratante.
#pragma once

#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300_declarations.h"

#define RODO_V300_OLDER_CLASSES(C) RODO_V300_CLASSES_WITH(C, RODO_V300_OLDER_CHANGED_)
#define RODO_V300_OLDER_LISTS(L) RODO_V300_LISTS_WITH(L, RODO_V300_OLDER_CHANGED_)

#define RODO_V300_OLDER_CHANGED_InfANTT XMLFW_REPLACE(RODO_V300_OLDER_InfANTT)
#define RODO_V300_OLDER_CHANGED_InfContratante XMLFW_REPLACE(RODO_V300_OLDER_InfContratante)
#define RODO_V300_OLDER_CHANGED_InfPag XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_Comp XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_InfPrazo XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_InfBanc XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_InfPagList XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_CompList XMLFW_DROP
#define RODO_V300_OLDER_CHANGED_InfPrazoList XMLFW_DROP

// Every name changed above (checked in the unit's header).
#define RODO_V300_OLDER_CHANGES(X, P) X(P, InfANTT) X(P, InfContratante) X(P, InfPag) \
  X(P, Comp) X(P, InfPrazo) X(P, InfBanc) X(P, InfPagList) X(P, CompList) X(P, InfPrazoList)

#define RODO_V300_OLDER_InfANTT(F, C)                               \
  F(C, TEXT, RNTRC, RNTRC, _)                                       \
  F(C, LIST, InfCIOT, infCIOT, InfCIOT)                             \
  F(C, CHILD, ValePed, valePed, ValePed)                            \
  F(C, LIST, InfContratante, infContratante, InfContratante)

#define RODO_V300_OLDER_InfContratante(F, C) \
  F(C, TEXT, CPF, CPF, _)                    \
  F(C, TEXT, CNPJ, CNPJ, _)

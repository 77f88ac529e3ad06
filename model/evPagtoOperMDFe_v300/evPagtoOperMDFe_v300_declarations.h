// The payment-of-operation event's detail of schema 3.00, root evPagtoOperMDFe
// (notation: model/xmlfw/binding.h); its infPag subtree is the road-modal
// unit's.
#pragma once

#define EVPAGTO_V300_CLASSES(C)                         \
  C(NODE, EvPagtoOperMDFe, EVPAGTO_V300_EvPagtoOperMDFe) \
  C(NODE, InfViagens, EVPAGTO_V300_InfViagens)

#define EVPAGTO_V300_EvPagtoOperMDFe(F, C)            \
  F(C, TEXT, DescEvento, descEvento, _)               \
  F(C, TEXT, NProt, nProt, _)                         \
  F(C, CHILD, InfViagens, infViagens, InfViagens)     \
  F(C, LIST, InfPag, infPag, InfPag)

#define EVPAGTO_V300_InfViagens(F, C)           \
  F(C, TEXT, QtdViagens, qtdViagens, _)         \
  F(C, TEXT, NroViagem, nroViagem, _)

#define EVPAGTO_V300_FROM_RODO(KIND, Type, MEMBERS) XMLFW_REUSE_CLASS(mdfeModalRodoviario_v300, Type)
#define EVPAGTO_V300_LIST_FROM_RODO(Type) XMLFW_REUSE_LIST(mdfeModalRodoviario_v300, Type)

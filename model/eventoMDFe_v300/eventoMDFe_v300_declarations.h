// The event message of schema 3.00, root eventoMDFe (notation:
// model/xmlfw/binding.h). detEvento registers nothing: its content, one of the
// event details that have units of their own, is free. The signature classes
// are the MDF-e unit's.
#pragma once

#define EVENTO_V300_CLASSES(C)                \
  C(NODE, TEvento, EVENTO_V300_TEvento)       \
  C(NODE, InfEvento, EVENTO_V300_InfEvento)   \
  C(NODE, DetEvento, EVENTO_V300_DetEvento)

#define EVENTO_V300_TEvento(F, C)                 \
  F(C, ATTR, Versao, versao, _)                   \
  F(C, CHILD, InfEvento, infEvento, InfEvento)    \
  F(C, CHILD, Signature, Signature, SignatureType)

#define EVENTO_V300_InfEvento(F, C)               \
  F(C, ATTR, Id, Id, _)                           \
  F(C, TEXT, COrgao, cOrgao, _)                   \
  F(C, TEXT, TpAmb, tpAmb, _)                     \
  F(C, TEXT, CNPJ, CNPJ, _)                       \
  F(C, TEXT, CPF, CPF, _)                         \
  F(C, TEXT, ChMDFe, chMDFe, _)                   \
  F(C, TEXT, DhEvento, dhEvento, _)               \
  F(C, TEXT, TpEvento, tpEvento, _)               \
  F(C, TEXT, NSeqEvento, nSeqEvento, _)           \
  F(C, CHILD, DetEvento, detEvento, DetEvento)

#define EVENTO_V300_DetEvento(F, C) F(C, ATTR, VersaoEvento, versaoEvento, _)

#define EVENTO_V300_FROM_MDFE(KIND, Type, MEMBERS) XMLFW_REUSE_CLASS(mdfe_v300, Type)

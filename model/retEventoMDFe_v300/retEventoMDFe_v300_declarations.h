// The event reception's response of schema 3.00, root retEventoMDFe (notation:
// model/xmlfw/binding.h): the root's version and the fields of its infEvento,
// named as the response schema names them.
#pragma once

#define RETEVENTO_V300_CLASSES(C)                 \
  C(NODE, TRetEvento, RETEVENTO_V300_TRetEvento)  \
  C(NODE, InfEvento, RETEVENTO_V300_InfEvento)

#define RETEVENTO_V300_TRetEvento(F, C)           \
  F(C, ATTR, Versao, versao, _)                   \
  F(C, CHILD, InfEvento, infEvento, InfEvento)

#define RETEVENTO_V300_InfEvento(F, C)            \
  F(C, ATTR, Id, Id, _)                           \
  F(C, TEXT, TpAmb, tpAmb, _)                     \
  F(C, TEXT, VerAplic, verAplic, _)               \
  F(C, TEXT, COrgao, cOrgao, _)                   \
  F(C, TEXT, CStat, cStat, _)                     \
  F(C, TEXT, XMotivo, xMotivo, _)                 \
  F(C, TEXT, ChMDFe, chMDFe, _)                   \
  F(C, TEXT, TpEvento, tpEvento, _)               \
  F(C, TEXT, XEvento, xEvento, _)                 \
  F(C, TEXT, NSeqEvento, nSeqEvento, _)           \
  F(C, TEXT, DhRegEvento, dhRegEvento, _)         \
  F(C, TEXT, NProt, nProt, _)

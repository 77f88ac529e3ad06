// The document-distribution response of schema 3.00, root retDistMDFe
// (notation: model/xmlfw/binding.h). loteDistMDFeComp is bound as the text the
// response holds; the content of each proc is not bound.
#pragma once

#define RETDIST_V300_CLASSES(C)                         \
  C(NODE, TRetDistDFe, RETDIST_V300_TRetDistDFe)        \
  C(COLLECTION, TLoteDistDFe, RETDIST_V300_TLoteDistDFe) \
  C(NODE, Proc, RETDIST_V300_Proc)

#define RETDIST_V300_TRetDistDFe(F, C)                      \
  F(C, ATTR, Versao, versao, _)                             \
  F(C, TEXT, TpAmb, tpAmb, _)                               \
  F(C, TEXT, VerAplic, verAplic, _)                         \
  F(C, TEXT, CStat, cStat, _)                               \
  F(C, TEXT, XMotivo, xMotivo, _)                           \
  F(C, TEXT, UltNSU, ultNSU, _)                             \
  F(C, TEXT, LoteDistMDFeComp, loteDistMDFeComp, _)         \
  F(C, CHILD, LoteDistMDFe, loteDistMDFe, TLoteDistDFe)

#define RETDIST_V300_TLoteDistDFe(F, C) \
  F(C, ATTR, Versao, versao, _)         \
  F(C, ITEMS, Proc, proc, Proc)

#define RETDIST_V300_Proc(F, C)                   \
  F(C, ATTR, Schema, schema, _)                   \
  F(C, ATTR, NSU, NSU, _)                         \
  F(C, ATTR, IpTransmissor, ipTransmissor, _)

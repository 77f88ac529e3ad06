// The MDF-e status query's response of schema 3.00, root retConsSitMDFe
// (notation: model/xmlfw/binding.h). Of protMDFe only the version is bound,
// not the protocol inside it; the procEventoMDFe classes are the DF-e query
// response's.
#pragma once

#define RETCONSSIT_V300_CLASSES(C)                          \
  C(NODE, TRetConsSitMDFe, RETCONSSIT_V300_TRetConsSitMDFe) \
  C(NODE, ProtMDFe, RETCONSSIT_V300_ProtMDFe)

#define RETCONSSIT_V300_TRetConsSitMDFe(F, C)                       \
  F(C, ATTR, Versao, versao, _)                                     \
  F(C, TEXT, TpAmb, tpAmb, _)                                       \
  F(C, TEXT, VerAplic, verAplic, _)                                 \
  F(C, TEXT, CStat, cStat, _)                                       \
  F(C, TEXT, XMotivo, xMotivo, _)                                   \
  F(C, TEXT, CUF, cUF, _)                                           \
  F(C, CHILD, ProtMDFe, protMDFe, ProtMDFe)                         \
  F(C, LIST, ProcEventoMDFe, procEventoMDFe, ProcEventoMDFe)

#define RETCONSSIT_V300_ProtMDFe(F, C) F(C, ATTR, Versao, versao, _)

// The not-closed MDF-e query's response of schema 3.00, root retConsMDFeNaoEnc
// (notation: model/xmlfw/binding.h). Its infMDFe, the key and protocol of one
// listed MDF-e, is this unit's own class, not the MDF-e document's infMDFe.
#pragma once

#define RETCONSNAOENC_V300_CLASSES(C)                             \
  C(NODE, TRetConsMDFeNaoEnc, RETCONSNAOENC_V300_TRetConsMDFeNaoEnc) \
  C(NODE, InfMDFe, RETCONSNAOENC_V300_InfMDFe)

#define RETCONSNAOENC_V300_LISTS(L) L(InfMDFe)

#define RETCONSNAOENC_V300_TRetConsMDFeNaoEnc(F, C)   \
  F(C, ATTR, Versao, versao, _)                       \
  F(C, TEXT, TpAmb, tpAmb, _)                         \
  F(C, TEXT, VerAplic, verAplic, _)                   \
  F(C, TEXT, CStat, cStat, _)                         \
  F(C, TEXT, XMotivo, xMotivo, _)                     \
  F(C, TEXT, CUF, cUF, _)                             \
  F(C, LIST, InfMDFe, infMDFe, InfMDFe)

#define RETCONSNAOENC_V300_InfMDFe(F, C)  \
  F(C, TEXT, ChMDFe, chMDFe, _)           \
  F(C, TEXT, NProt, nProt, _)

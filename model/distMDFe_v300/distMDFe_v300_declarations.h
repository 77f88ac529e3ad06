// The document-distribution request of schema 3.00, root distMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define DIST_V300_CLASSES(C) C(NODE, TDistDFe, DIST_V300_TDistDFe)

#define DIST_V300_TDistDFe(F, C)          \
  F(C, ATTR, Versao, versao, _)           \
  F(C, TEXT, TpAmb, tpAmb, _)             \
  F(C, TEXT, VerAplic, verAplic, _)       \
  F(C, INT, IndDFe, indDFe, _)            \
  F(C, INT, IndCompRet, indCompRet, _)    \
  F(C, TEXT, UltNSU, ultNSU, _)

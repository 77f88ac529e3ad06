// The receipt query of schema 3.00, root consReciMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define CONSRECI_V300_CLASSES(C) C(NODE, TConsReciMDFe, CONSRECI_V300_TConsReciMDFe)

#define CONSRECI_V300_TConsReciMDFe(F, C) \
  F(C, ATTR, Versao, versao, _)           \
  F(C, TEXT, TpAmb, tpAmb, _)             \
  F(C, TEXT, NRec, nRec, _)

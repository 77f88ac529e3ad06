// The status query of one MDF-e, schema 3.00, root consSitMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define CONSSIT_V300_CLASSES(C) C(NODE, TConsSitMDFe, CONSSIT_V300_TConsSitMDFe)

#define CONSSIT_V300_TConsSitMDFe(F, C)   \
  F(C, ATTR, Versao, versao, _)           \
  F(C, TEXT, TpAmb, tpAmb, _)             \
  F(C, TEXT, XServ, xServ, _)             \
  F(C, TEXT, ChMDFe, chMDFe, _)

// The query of an issuer's MDF-e not yet closed, schema 3.00, root
// consMDFeNaoEnc (notation: model/xmlfw/binding.h). The binding leaves the
// choice between CNPJ and CPF to its caller.
#pragma once

#define CONSNAOENC_V300_CLASSES(C) C(NODE, TConsMDFeNaoEnc, CONSNAOENC_V300_TConsMDFeNaoEnc)

#define CONSNAOENC_V300_TConsMDFeNaoEnc(F, C) \
  F(C, ATTR, Versao, versao, _)               \
  F(C, TEXT, TpAmb, tpAmb, _)                 \
  F(C, TEXT, XServ, xServ, _)                 \
  F(C, TEXT, CNPJ, CNPJ, _)                   \
  F(C, TEXT, CPF, CPF, _)

// The DF-e query of one access key, schema 3.00, root mdfeConsultaDFe
// (notation: model/xmlfw/binding.h).
#pragma once

#define CONSULTADFE_V300_CLASSES(C) C(NODE, TMDFeConsultaDFe, CONSULTADFE_V300_TMDFeConsultaDFe)

#define CONSULTADFE_V300_TMDFeConsultaDFe(F, C) \
  F(C, ATTR, Versao, versao, _)                 \
  F(C, TEXT, TpAmb, tpAmb, _)                   \
  F(C, TEXT, XServ, xServ, _)                   \
  F(C, TEXT, ChMDFe, chMDFe, _)

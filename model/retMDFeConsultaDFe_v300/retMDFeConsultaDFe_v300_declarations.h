// The DF-e query's response of schema 3.00, root retMDFeConsultaDFe (notation:
// model/xmlfw/binding.h). Only the versions of procMDFe and procEventoMDFe are
// bound, not the documents inside them; the MDF-e status query's response
// takes the procEventoMDFe classes as they are.
#pragma once

#define RETCONSULTADFE_V300_CLASSES(C)                            \
  C(NODE, TRetMDFeConsultaDFe, RETCONSULTADFE_V300_TRetMDFeConsultaDFe) \
  C(NODE, TMDFeDFe, RETCONSULTADFE_V300_TMDFeDFe)                 \
  C(NODE, ProcMDFe, RETCONSULTADFE_V300_ProcMDFe)                 \
  C(NODE, ProcEventoMDFe, RETCONSULTADFE_V300_ProcEventoMDFe)

#define RETCONSULTADFE_V300_LISTS(L) L(ProcEventoMDFe)

#define RETCONSULTADFE_V300_TRetMDFeConsultaDFe(F, C)   \
  F(C, ATTR, Versao, versao, _)                         \
  F(C, TEXT, TpAmb, tpAmb, _)                           \
  F(C, TEXT, VerAplic, verAplic, _)                     \
  F(C, TEXT, CStat, cStat, _)                           \
  F(C, TEXT, XMotivo, xMotivo, _)                       \
  F(C, CHILD, MDFeDFe, MDFeDFe, TMDFeDFe)

#define RETCONSULTADFE_V300_TMDFeDFe(F, C)                              \
  F(C, CHILD, ProcMDFe, procMDFe, ProcMDFe)                             \
  F(C, LIST, ProcEventoMDFe, procEventoMDFe, ProcEventoMDFe)

#define RETCONSULTADFE_V300_ProcMDFe(F, C) F(C, ATTR, Versao, versao, _)

#define RETCONSULTADFE_V300_ProcEventoMDFe(F, C) F(C, ATTR, Versao, versao, _)

// The receipt query's response of schema 3.00, root retConsReciMDFe (notation:
// model/xmlfw/binding.h). protMDFe, with infProt, infFisco and Signature, is
// the processed-document unit's protocol.
#pragma once

#include "model/procMDFe_v300/procMDFe_v300_declarations.h"

#define RETCONSRECI_V300_CLASSES(C) C(NODE, TRetConsReciMDFe, RETCONSRECI_V300_TRetConsReciMDFe)

#define RETCONSRECI_V300_TRetConsReciMDFe(F, C)   \
  F(C, ATTR, Versao, versao, _)                   \
  F(C, TEXT, TpAmb, tpAmb, _)                     \
  F(C, TEXT, VerAplic, verAplic, _)               \
  F(C, TEXT, NRec, nRec, _)                       \
  F(C, TEXT, CStat, cStat, _)                     \
  F(C, TEXT, XMotivo, xMotivo, _)                 \
  F(C, TEXT, CUF, cUF, _)                         \
  F(C, CHILD, ProtMDFe, protMDFe, TProtMDFe)

#define RETCONSRECI_V300_FROM_PROC(KIND, Type, MEMBERS) XMLFW_REUSE_CLASS(procMDFe_v300, Type)

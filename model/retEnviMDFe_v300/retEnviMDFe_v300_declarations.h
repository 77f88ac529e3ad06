// The batch reception's response of schema 3.00, root retEnviMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

// Two classes: the root and InfRec, the receipt under it.
#define RETENVI_V300_CLASSES(C)                     \
  C(NODE, TRetEnviMDFe, RETENVI_V300_TRetEnviMDFe)  \
  C(NODE, InfRec, RETENVI_V300_InfRec)

// Get_InfRec returns an object even when infRec is absent from the file; its texts then read
// empty, as the rejected-batch test shows.
#define RETENVI_V300_TRetEnviMDFe(F, C)   \
  F(C, ATTR, Versao, versao, _)           \
  F(C, TEXT, TpAmb, tpAmb, _)             \
  F(C, TEXT, CUF, cUF, _)                 \
  F(C, TEXT, VerAplic, verAplic, _)       \
  F(C, TEXT, CStat, cStat, _)             \
  F(C, TEXT, XMotivo, xMotivo, _)         \
  F(C, CHILD, InfRec, infRec, InfRec)

// TMed is read as an integer, so "1" reads 1. An absent tMed raises EConvertError instead.
#define RETENVI_V300_InfRec(F, C)         \
  F(C, TEXT, NRec, nRec, _)               \
  F(C, TEXT, DhRecbto, dhRecbto, _)       \
  F(C, INT, TMed, tMed, _)

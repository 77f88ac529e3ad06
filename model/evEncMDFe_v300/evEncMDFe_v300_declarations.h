// The closing event's detail of schema 3.00, root evEncMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define EVENC_V300_CLASSES(C) C(NODE, EvEncMDFe, EVENC_V300_EvEncMDFe)

#define EVENC_V300_EvEncMDFe(F, C)        \
  F(C, TEXT, DescEvento, descEvento, _)   \
  F(C, TEXT, NProt, nProt, _)             \
  F(C, TEXT, DtEnc, dtEnc, _)             \
  F(C, TEXT, CUF, cUF, _)                 \
  F(C, TEXT, CMun, cMun, _)

// The air modal part of an MDF-e (schema 3.00), root aereo, with its members
// in schema order (notation: model/xmlfw/binding.h).
#pragma once

#define AEREO_V300_CLASSES(C) C(NODE, Aereo, AEREO_V300_Aereo)

#define AEREO_V300_Aereo(F, C)      \
  F(C, TEXT, Nac, nac, _)           \
  F(C, TEXT, Matr, matr, _)         \
  F(C, TEXT, NVoo, nVoo, _)         \
  F(C, TEXT, CAerEmb, cAerEmb, _)   \
  F(C, TEXT, CAerDes, cAerDes, _)   \
  F(C, TEXT, DVoo, dVoo, _)

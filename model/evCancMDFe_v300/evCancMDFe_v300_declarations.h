// The cancellation event's detail of schema 3.00, root evCancMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define EVCANC_V300_CLASSES(C) C(NODE, EvCancMDFe, EVCANC_V300_EvCancMDFe)

#define EVCANC_V300_EvCancMDFe(F, C)      \
  F(C, TEXT, DescEvento, descEvento, _)   \
  F(C, TEXT, NProt, nProt, _)             \
  F(C, TEXT, XJust, xJust, _)

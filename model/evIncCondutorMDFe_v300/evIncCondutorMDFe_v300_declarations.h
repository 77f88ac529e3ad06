// The driver inclusion event's detail of schema 3.00, root evIncCondutorMDFe
// (notation: model/xmlfw/binding.h); its condutor is the road-modal unit's.
#pragma once

#define EVINCCONDUTOR_V300_CLASSES(C) C(NODE, EvIncCondutorMDFe, EVINCCONDUTOR_V300_EvIncCondutorMDFe)

#define EVINCCONDUTOR_V300_EvIncCondutorMDFe(F, C) \
  F(C, TEXT, DescEvento, descEvento, _)            \
  F(C, CHILD, Condutor, condutor, Condutor)

// A complete sample MDF-e walked field by field through the binding: every
// element of the unit at least once, every list with several items.
#pragma once

#include <memory>

#include "model/mdfe_v300/mdfe_v300.h"
#include "model/xmlfw/tests/field_walk.h"

namespace mdfe::test {

struct MDFeSampleOptions {
  // The schema lets emit hold CNPJ or CPF, and each infLocal* CEP or the
  // coordinates: the alternate sample takes the other branch of each.
  bool alternate = false;
  // The Signature subtree of the binding (in the MDF-e namespace).
  bool bindingSignature = true;
};

void WalkMDFeSample(const FieldWalk& walk, const std::shared_ptr<mdfe_v300::IXMLTMDFe>& mdfe,
                    const MDFeSampleOptions& options = {});

inline constexpr char16_t kSampleId[] = u"MDFe35200112345678000195580010000001231000001230";

}  // namespace mdfe::test

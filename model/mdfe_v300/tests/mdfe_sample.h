// A complete sample MDF-e walked field by field through the binding: every
// element of the unit at least once, every list with several items.
#pragma once

#include <memory>

#include "model/mdfe_v300/mdfe_v300.h"
#include "model/mdfe_v300/tests/mdfe_sample_walk.h"

namespace mdfe::test {

void WalkMDFeSample(const FieldWalk& walk, const std::shared_ptr<mdfe_v300::IXMLTMDFe>& mdfe,
                    const MDFeSampleOptions& options = {});

}  // namespace mdfe::test

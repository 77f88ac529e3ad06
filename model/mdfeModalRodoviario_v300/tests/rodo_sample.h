// A complete sample road-modal part walked field by field through the
// binding: every element of the unit at least once, lists with several items.
#pragma once

#include <memory>

#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"
#include "model/mdfeModalRodoviario_v300/tests/rodo_sample_walk.h"

namespace mdfe::test {

void WalkRodoSample(const FieldWalk& walk, const std::shared_ptr<mdfeModalRodoviario_v300::IXMLRodo>& rodo);

}  // namespace mdfe::test

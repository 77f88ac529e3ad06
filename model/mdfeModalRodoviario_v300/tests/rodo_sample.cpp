/*
 * Runs the shared road-modal walk over the current unit's rodo interface.
 */
#include "model/mdfeModalRodoviario_v300/tests/rodo_sample.h"

namespace mdfe::test {

void WalkRodoSample(const FieldWalk& w, const std::shared_ptr<mdfeModalRodoviario_v300::IXMLRodo>& rodo) {
  WalkRodoTree(w, rodo);
}

}  // namespace mdfe::test

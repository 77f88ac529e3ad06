/*
 * Forwards the sample walk to WalkMDFeTree, fixing the template to the mdfe_v300 root interface.
 */
#include "model/mdfe_v300/tests/mdfe_sample.h"

namespace mdfe::test {

void WalkMDFeSample(const FieldWalk& w, const std::shared_ptr<mdfe_v300::IXMLTMDFe>& mdfe,
                    const MDFeSampleOptions& options) {
  WalkMDFeTree(w, mdfe, options);
}

}  // namespace mdfe::test

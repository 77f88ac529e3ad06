// The road-modal part of a loaded MDF-e, read where it stands: the rodo
// element under infMDFe/infModal, bound to the road-modal unit's classes in
// the document itself. No copy of it is written anywhere, and a rodo that
// takes the MDF-e namespace from the root reads like one that declares it.
#pragma once

#include <memory>

#include "damdfe/prindova/prindova_bindings.h"

namespace mdfe::damdfe {

// The rodo of the document; NoRoadModal when infModal holds no rodo in the
// MDF-e namespace. The part shares the document of `mdfe`.
std::shared_ptr<rodo_unit::IXMLRodo> RoadModalPart(mdfe_unit::IXMLTMDFe& mdfe);

class NoRoadModal : public sv::ESvError {
public:
  NoRoadModal();
};

}  // namespace mdfe::damdfe

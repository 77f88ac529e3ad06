// The binding units the printing program reads documents through: the MDF-e
// and its road-modal part.
#pragma once

#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"
#include "model/mdfe_v300/mdfe_v300.h"

namespace mdfe::damdfe {

namespace mdfe_unit = ::mdfe_v300;
namespace rodo_unit = ::mdfeModalRodoviario_v300;

}  // namespace mdfe::damdfe

// The binding units the printing program reads documents through: the MDF-e
// and its road-modal part in their older generation, which has neither
// infMDFeSupl, prodPred nor infRespTec; a newer document loads all the same,
// and those elements are never read.
#pragma once

#include "model/mdfeModalRodoviario_v300_older/mdfeModalRodoviario_v300_older.h"
#include "model/mdfe_v300_older/mdfe_v300_older.h"

namespace mdfe::damdfe {

namespace mdfe_unit = ::mdfe_v300_older;
namespace rodo_unit = ::mdfeModalRodoviario_v300_older;

}  // namespace mdfe::damdfe

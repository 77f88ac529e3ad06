// The MDF-e status query's window: the request page consSitMdfe and the
// response page retConsSitMDFe with its protocol and first event.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::mubrecht {

EditorDefinition MubrechtDefinition();

}  // namespace mdfe::editor::mubrecht

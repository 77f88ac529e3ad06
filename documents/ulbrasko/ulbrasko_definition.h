// The air modal editor's window: one grid of the six flight fields.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::ulbrasko {

EditorDefinition UlbraskoDefinition();

}  // namespace mdfe::editor::ulbrasko

// The waterway modal editor's window: the vessel's grid and a tab for each
// of the five lists.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::jastrovu {

EditorDefinition JastrovuDefinition();

}  // namespace mdfe::editor::jastrovu

// The processed-document editor's window: the mdfeProc grid, the button bar
// and the tab tree of the MDF-e part's grids. There is no grid for the
// protocol: the program builds only the MDF-e of a processed document.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::bastiom {

EditorDefinition BastiomDefinition();

}  // namespace mdfe::editor::bastiom

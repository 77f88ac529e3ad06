// Rivostag's window: the closing event's detail, evEncMDFe.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::rivostag {

EditorDefinition RivostagDefinition();

}  // namespace mdfe::editor::rivostag

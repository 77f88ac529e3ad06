// Tolventa's window: the cancellation event's detail, evCancMDFe.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::tolventa {

EditorDefinition TolventaDefinition();

}  // namespace mdfe::editor::tolventa

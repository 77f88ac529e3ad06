// Sabrelum's window: the driver inclusion event's detail, evIncCondutorMDFe.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::sabrelum {

EditorDefinition SabrelumDefinition();

}  // namespace mdfe::editor::sabrelum

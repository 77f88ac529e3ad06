// Hirmsela's window: the payment-of-operation event's detail, evPagtoOperMDFe.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::hirmsela {

EditorDefinition HirmselaDefinition();

}  // namespace mdfe::editor::hirmsela

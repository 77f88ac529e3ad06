// The service status query's window: the request page
// consStatServMDFeEnvio and the response page consStatServMDFeResposta.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::pruvinel {

EditorDefinition PruvinelDefinition();

}  // namespace mdfe::editor::pruvinel

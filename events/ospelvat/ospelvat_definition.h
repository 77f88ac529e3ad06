// Ospelvat's window: the DF-e inclusion event's detail, evIncDFeMDFe.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::ospelvat {

EditorDefinition OspelvatDefinition();

}  // namespace mdfe::editor::ospelvat

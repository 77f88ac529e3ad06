// The DF-e query's window: the request page MDFeConsultaDFe and the
// response page retMDFeConsultaDFe with the processed MDF-e and its first event.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::lisprand {

EditorDefinition LisprandDefinition();

}  // namespace mdfe::editor::lisprand

// The distribution query's window: the request page distDFe and the
// response page retDistDFe with the first distributed document.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::korvalem {

EditorDefinition KorvalemDefinition();

}  // namespace mdfe::editor::korvalem

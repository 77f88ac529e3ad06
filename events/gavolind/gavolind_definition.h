// Gavolind's window: the event message eventoMDFe on its request page and
// the event response retEventoMDFe on its response page.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::gavolind {

EditorDefinition GavolindDefinition();

}  // namespace mdfe::editor::gavolind

// The receipt query's window: the request page consReciMdfe and the
// response page retConsReciMDFe with its protocol pages.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::fenstrau {

EditorDefinition FenstrauDefinition();

}  // namespace mdfe::editor::fenstrau

// The not-closed MDF-e query's window: the request page ConsMDFeNaoEnc and
// the response page retConsMDFeNaoEnc with the first listed MDF-e.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::quatremb {

EditorDefinition QuatrembDefinition();

}  // namespace mdfe::editor::quatremb

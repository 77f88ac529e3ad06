// The rail modal editor's window: the train and the wagon, a tab each.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::nelquorn {

EditorDefinition NelquornDefinition();

}  // namespace mdfe::editor::nelquorn

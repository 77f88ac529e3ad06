// The road modal editor's window: the grid of the port code above the tabs
// of the ANTT information, the traction vehicle, the trailer and the seals.
// The sample owners, driver and plates are one consistent vehicle set: the
// CPFs and CNPJs carry valid check digits.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::dulmerak {

EditorDefinition DulmerakDefinition();

}  // namespace mdfe::editor::dulmerak

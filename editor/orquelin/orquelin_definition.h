// The MDF-e editor's window: its texts, pages and 38 grids with their
// default values. The defaults describe one consistent sample manifest: the
// key fields give the access key of the Id cell, whose check digit is the
// CDV cell's 1.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::orquelin {

// Names of the MDF-e page's own controls.
inline constexpr const char* kKeyEdit = "Edit1";
inline constexpr const char* kDigitEdit = "Edit2";

EditorDefinition OrquelinDefinition();

}  // namespace mdfe::editor::orquelin

// The file dialogs of the event builders.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::events {

// The save dialog of Hirmsela, Ospelvat and Tolventa: XML files, the
// extension ".xml", starting in the user's home folder (empty when the user
// has none: the toolkit's own choice).
FileDialogDef XmlSaveDialogAtHome();

}  // namespace mdfe::editor::events

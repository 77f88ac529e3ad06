// Orquelin as the shared suites of the programs see it (program_description.h).
#pragma once

#include "editor/template/testsupport/program_description.h"

namespace mdfe::editor::orquelin {

// The form over libSelvarin's key functions, its one table, the goldens of
// tests/data, cells filled past the editor's longest limit, and what the
// schema says of the default document.
editor::testsupport::ProgramDescription OrquelinProgram();

}  // namespace mdfe::editor::orquelin

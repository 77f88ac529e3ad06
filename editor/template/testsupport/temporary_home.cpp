/*
 * Builds the HOME-redirecting test helper on its own temporary folder.
 */
#include "editor/template/testsupport/temporary_home.h"

namespace mdfe::editor::testsupport {

// folder_ is declared before home_, so the folder already exists when HOME is pointed at it.
TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

}  // namespace mdfe::editor::testsupport

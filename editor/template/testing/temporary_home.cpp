/*
 * Sets the HOME variable to the path of folder_.
 */
#include "editor/template/testing/temporary_home.h"

namespace mdfe::editor::testing {

TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

}  // namespace mdfe::editor::testing

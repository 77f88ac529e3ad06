// Test builds only: drives a dialog the way a user would, from a small script
// ("select:1,check,ok", "doubleclick:2", "cancel", "screenshot:/path.png"),
// through real mouse and key events on the widgets.
#pragma once

#include <string_view>

#include "platform/dialogs/qt/qt_dialogs.h"

namespace mdfe::platform::qt::test {

void RunScript(QWidget& dialog, std::string_view script);

// The driver of the test helper: the script in MDFE_DIALOG_TEST_SCRIPT, or
// none when it is not set.
OnShown DriverFromEnvironment();

}  // namespace mdfe::platform::qt::test

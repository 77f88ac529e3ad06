/*
 * Tests how a dialog backend is chosen. It covers the plain ordering in SelectDialogBackend, then
 * the live choice for this process as DISPLAY, WAYLAND_DISPLAY and the components folder change.
 * It also covers forcing a port and where components are looked up. Each scoped override is undone
 * at the end of its block.
 */
#include "platform/dialogs/dialog_selection.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/dialogs/scripted_dialogs.h"
#include "testsupport/scoped_environment.h"

namespace mdfe::platform {
namespace {

using testsupport::ScopedEnvironment;

TEST(DialogSelection, OrderOfTheBackends) {
  struct Case {
    DialogSituation situation;
    DialogBackend expected;
  };
  // A Qt host on this thread wins whatever else holds. Otherwise the helper needs both a display
  // and an installed helper, and anything less gives headless.
  for (const Case& c : {
           Case{{true, true, true}, DialogBackend::Qt},
           Case{{true, false, false}, DialogBackend::Qt},
           Case{{false, true, true}, DialogBackend::Helper},
           Case{{false, true, false}, DialogBackend::Headless},  // display but no helper
           Case{{false, false, true}, DialogBackend::Headless},  // helper but no display
           Case{{false, false, false}, DialogBackend::Headless},
       })
    EXPECT_EQ(SelectDialogBackend(c.situation), c.expected);
}

TEST(DialogSelection, ThisProcessHasNoQtAndFollowsTheDisplay) {
  ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
  {
    ScopedEnvironment display("DISPLAY", std::nullopt);
    EXPECT_FALSE(CurrentDialogSituation().qtHostOnThisThread);
    // No QApplication runs in this test program, and with neither display variable set the port is
    // headless.
    EXPECT_EQ(DialogPortForThisCall()->Backend(), DialogBackend::Headless);
  }
  ScopedEnvironment display("DISPLAY", ":99");
  {
    // A display but no helper in the folder still gives headless.
    ScopedDialogComponentsFolder empty("/nonexistent");
    EXPECT_EQ(DialogPortForThisCall()->Backend(), DialogBackend::Headless);
  }
#if MDFE_BUILD_UI
  ScopedDialogComponentsFolder built(MDFE_DIALOG_COMPONENTS_DIR);
  EXPECT_TRUE(CurrentDialogSituation().helperInstalled);
  EXPECT_EQ(DialogPortForThisCall()->Backend(), DialogBackend::Helper);
  // DISPLAY set but empty, with only WAYLAND_DISPLAY naming a display, still selects the helper.
  ScopedEnvironment noX("DISPLAY", "");
  ScopedEnvironment onlyWayland("WAYLAND_DISPLAY", "wayland-0");
  EXPECT_EQ(DialogPortForThisCall()->Backend(), DialogBackend::Helper);
#endif
}

TEST(DialogSelection, ATestCanForceThePort) {
  auto scripted = std::make_shared<ScriptedDialogPort>();
  {
    ScopedDialogPort forced(scripted);
    EXPECT_EQ(DialogPortForThisCall(), scripted);
  }
  // Once the scope ends, the forced port is gone and selection runs as before.
  EXPECT_NE(DialogPortForThisCall(), scripted);
}

TEST(DialogSelection, ComponentsAreLookedUpBesideTheCode) {
  // Linked statically into this test program, the code lives in its executable.
  EXPECT_EQ(DialogComponentsFolder(), std::filesystem::canonical("/proc/self/exe").parent_path());
  ScopedDialogComponentsFolder other("/opt/x");
  EXPECT_EQ(DialogComponentsFolder(), "/opt/x");
}

}  // namespace
}  // namespace mdfe::platform

// Screens of known sizes for window tests without a display. Qt 6's
// offscreen platform has one 800x800 screen unless its configuration file
// (QT_QPA_PLATFORM=offscreen:configfile=<file>) gives others; a window
// checked against the screens clerks have needs those.
#pragma once

#include <string>
#include <vector>

namespace mdfe::testcore {

struct TestScreen {
  std::string name;
  int width = 0;
  int height = 0;
};

// The screens the programs must fit: 1024x768 (older desktops) and 1366x768
// (the most common laptop screen). A desktop takes a panel of kPanelHeight
// from the screen and a window manager puts a title bar of kTitleBarHeight
// on every window; the offscreen platform has neither, so a test subtracts
// them.
const std::vector<TestScreen>& ClerksScreens();
inline constexpr int kPanelHeight = 32;
inline constexpr int kTitleBarHeight = 30;

// The value of QT_QPA_PLATFORM for an offscreen platform with these screens,
// side by side from x = 0, at 96 dpi: "offscreen:configfile=<file>". The file
// is written into a temporary folder of its own that lasts until the process
// ends. Throws std::runtime_error when it cannot be written.
std::string OffscreenPlatformWith(const std::vector<TestScreen>& screens);

}  // namespace mdfe::testcore

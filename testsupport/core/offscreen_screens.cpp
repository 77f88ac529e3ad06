/*
 * Builds a Qt offscreen configuration in JSON for the given screens, set left to right, and writes
 * it to a numbered file in a temporary folder that lasts for the whole process.
 */
#include "testsupport/core/offscreen_screens.h"

#include <memory>

#include "testsupport/core/files.h"
#include "testsupport/core/temp_folder.h"

namespace mdfe::testcore {

const std::vector<TestScreen>& ClerksScreens() {
  static const std::vector<TestScreen> screens = {{"tela1024", 1024, 768}, {"tela1366", 1366, 768}};
  return screens;
}

std::string OffscreenPlatformWith(const std::vector<TestScreen>& screens) {
  static TempFolder folder("mdfe-screens-");
  static int written = 0;
  std::string json = "{\"screens\":[";
  int x = 0;
  for (const TestScreen& s : screens) {
    if (x > 0) json += ",";
    json += "{\"name\":\"" + s.name + "\",\"x\":" + std::to_string(x) + ",\"y\":0,\"width\":" +
            std::to_string(s.width) + ",\"height\":" + std::to_string(s.height) + ",\"logicalDpi\":96}";
    // Each screen begins where the last one ended, so the 1024 and 1366 screens sit at x 0 and x
    // 1024.
    x += s.width;
  }
  json += "]}";
  // The counter gives each call its own file, so a value returned earlier still names a file with
  // its own contents.
  const std::filesystem::path file = folder / ("screens-" + std::to_string(++written) + ".json");
  WriteFile(file, json);
  return "offscreen:configfile=" + file.string();
}

}  // namespace mdfe::testcore

// HOME pointed at a fresh folder, for a test that saves where the programs'
// dialogs start or where a program writes the user's files.
#pragma once

#include <filesystem>

#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor::testsupport {

class TemporaryHome {
public:
  TemporaryHome();
  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::filesystem::path operator/(const std::string& name) const { return folder_.Path() / name; }

private:
  mdfe::testsupport::TempFolder folder_{"program-home-"};
  mdfe::testsupport::ScopedEnvironment home_;  // restored before the folder goes
};

}  // namespace mdfe::editor::testsupport

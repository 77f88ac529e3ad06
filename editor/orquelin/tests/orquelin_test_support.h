// Shared by the editor's tests: a temporary home folder, the time their fixed
// clocks give, and saved documents read back as outlines of their elements.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::orquelin::testing {

// HOME points at a fresh folder for the object's life.
class TemporaryHome {
public:
  TemporaryHome();
  const std::filesystem::path& Path() const { return folder_.Path(); }

private:
  mdfe::testsupport::TempFolder folder_{"orquelin-home-"};
  mdfe::testsupport::ScopedEnvironment home_;  // restored before the folder goes
};

using sv::test::ElementOutline;

// Monday 14 December 2026, 15:30:45.
sv::TDateTime TestNow();

}  // namespace mdfe::editor::orquelin::testing

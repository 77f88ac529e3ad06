// Shared by the editor's tests: a temporary home folder, a fixed clock, the
// form with a scripted port, and reading of saved documents.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/orquelin/tform1.h"
#include "editor/template/testing/scripted_form_port.h"
#include "platform/clock/clock.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"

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

// The elements of a document, in order, as "depth name=text" lines (text
// only for elements without element children), attributes as "@name=value".
std::vector<std::string> ElementOutline(const std::string& bytes);

// Monday 14 December 2026, 15:30:45.
sv::TDateTime TestNow();

}  // namespace mdfe::editor::orquelin::testing

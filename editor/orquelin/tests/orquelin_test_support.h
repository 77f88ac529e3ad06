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

namespace mdfe::editor::orquelin::testing {

// HOME points at a fresh folder for the object's life.
class TemporaryHome {
public:
  TemporaryHome();
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
  std::string saved_;
  bool hadHome_ = false;
};

// The elements of a document, in order, as "depth name=text" lines (text
// only for elements without element children), attributes as "@name=value".
std::vector<std::string> ElementOutline(const std::string& bytes);

// Monday 14 December 2026, 15:30:45.
sv::TDateTime TestNow();

}  // namespace mdfe::editor::orquelin::testing

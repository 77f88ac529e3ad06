#include "editor/template/testing/scripted_form_port.h"

#include <stdexcept>

namespace mdfe::editor::testing {

namespace {

std::optional<std::filesystem::path> Next(std::deque<std::optional<std::filesystem::path>>& answers,
                                          const char* dialog) {
  // A dialog the test did not script is a mistake in the test, not a cancel.
  if (answers.empty()) throw std::logic_error(std::string("unscripted ") + dialog + " dialog");
  auto answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

std::optional<std::filesystem::path> TScriptedFormPort::AskSaveFileName(const FileDialogRequest& request) {
  saveRequests_.push_back(request);
  return Next(saves_, "save");
}

std::optional<std::filesystem::path> TScriptedFormPort::AskOpenFileName(const FileDialogRequest& request) {
  openRequests_.push_back(request);
  return Next(opens_, "open");
}

}  // namespace mdfe::editor::testing

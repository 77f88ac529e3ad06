#include "editor/template/testsupport/scripted_form_port.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mdfe::editor::testsupport {

namespace {

std::optional<std::filesystem::path> Next(std::deque<std::optional<std::filesystem::path>>& answers,
                                          const char* dialog) {
  // A dialog the test did not script is a mistake in the test, not a cancel.
  // The form catches what its handlers raise and shows it as an ordinary
  // error, so the test is failed here as well as the action ended.
  if (answers.empty()) {
    const std::string mistake = std::string("unscripted ") + dialog + " dialog";
    ADD_FAILURE() << mistake;
    throw std::logic_error(mistake);
  }
  auto answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

std::optional<std::filesystem::path> ScriptedFormPort::AskSaveFileName(const FileDialogRequest& request) {
  saveRequests_.push_back(request);
  return Next(saves_, "save");
}

std::optional<std::filesystem::path> ScriptedFormPort::AskOpenFileName(const FileDialogRequest& request) {
  openRequests_.push_back(request);
  return Next(opens_, "open");
}

}  // namespace mdfe::editor::testsupport

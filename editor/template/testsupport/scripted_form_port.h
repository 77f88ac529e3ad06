// Tests: a form port whose dialogs answer from a script and which records
// every message box and every save and open request.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/form_port.h"

namespace mdfe::editor::testsupport {

class ScriptedFormPort final : public FormPort {
public:
  struct Message {
    platform::MessageKind kind;
    std::string text;
  };

  // The next save or open dialog answers `path`; std::nullopt cancels it.
  void AnswerSave(std::optional<std::filesystem::path> path) { saves_.push_back(std::move(path)); }
  void AnswerOpen(std::optional<std::filesystem::path> path) { opens_.push_back(std::move(path)); }

  void Changed(FormPart, const std::string&) override {}
  std::optional<std::filesystem::path> AskSaveFileName(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> AskOpenFileName(const FileDialogRequest& request) override;
  void ShowMessage(platform::MessageKind kind, const std::string& text) override {
    messages_.push_back(Message{kind, text});
  }

  const std::vector<FileDialogRequest>& SaveRequests() const { return saveRequests_; }
  const std::vector<FileDialogRequest>& OpenRequests() const { return openRequests_; }
  const std::vector<Message>& Messages() const { return messages_; }

private:
  std::deque<std::optional<std::filesystem::path>> saves_, opens_;
  std::vector<FileDialogRequest> saveRequests_, openRequests_;
  std::vector<Message> messages_;
};

}  // namespace mdfe::editor::testsupport

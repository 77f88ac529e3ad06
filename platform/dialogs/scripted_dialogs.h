// Tests: answers come from a queue and every call is recorded.
#pragma once

#include <deque>
#include <variant>
#include <vector>

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform {

class ScriptedDialogPort final : public DialogPort {
public:
  struct MessageCall {
    MessageRequest request;
  };
  struct ChooserCall {
    ChooserRequest request;
    ChooserAnswer answer;
  };
  using Call = std::variant<MessageCall, ChooserCall>;

  // Queues the answer of the next chooser. A chooser without a queued answer
  // raises std::logic_error: the test forgot to script it.
  void Answer(ChooserAnswer answer) { answers_.push_back(answer); }

  DialogBackend Backend() const override { return DialogBackend::Scripted; }
  void ShowMessage(const MessageRequest& request) override;
  ChooserAnswer Choose(const ChooserRequest& request) override;

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<std::string> MessageTexts() const;
  std::size_t UnusedAnswers() const { return answers_.size(); }

private:
  std::deque<ChooserAnswer> answers_;
  std::vector<Call> calls_;
};

}  // namespace mdfe::platform

/*
 * A test double for the dialog port. Choose answers from the queue in first-in, first-out order
 * and records each request with its answer. ShowMessage only records, and MessageTexts reads the
 * message texts back out of the records in order.
 */
#include "platform/dialogs/scripted_dialogs.h"

#include <stdexcept>

namespace mdfe::platform {

void ScriptedDialogPort::ShowMessage(const MessageRequest& request) { calls_.push_back(MessageCall{request}); }

ChooserAnswer ScriptedDialogPort::Choose(const ChooserRequest& request) {
  // A chooser that finds the queue empty throws before anything is recorded.
  if (answers_.empty()) throw std::logic_error("no scripted answer for the chooser \"" + request.caption + "\"");
  const ChooserAnswer answer = answers_.front();
  answers_.pop_front();
  calls_.push_back(ChooserCall{request, answer});
  return answer;
}

std::vector<std::string> ScriptedDialogPort::MessageTexts() const {
  std::vector<std::string> texts;
  for (const Call& call : calls_)
    if (const auto* m = std::get_if<MessageCall>(&call)) texts.push_back(m->request.text);
  return texts;
}

}  // namespace mdfe::platform

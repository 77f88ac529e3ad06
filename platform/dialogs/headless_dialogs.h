// No display and no Qt host: a message becomes one line on standard error and
// a chooser counts as cancelled, so nothing is ever chosen silently.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform {

class HeadlessDialogPort final : public DialogPort {
public:
  using LineSink = std::function<void(std::string_view line)>;  // the line ends in "\n"

  HeadlessDialogPort();  // writes to standard error
  explicit HeadlessDialogPort(LineSink sink) : sink_(std::move(sink)) {}

  DialogBackend Backend() const override { return DialogBackend::Headless; }
  void ShowMessage(const MessageRequest& request) override;
  ChooserAnswer Choose(const ChooserRequest& request) override;

  // "<caption>: <kind>: <text>" on one line; line breaks become blanks and
  // other control characters "?", so no text can forge a line or drive a terminal.
  static std::string FormatLine(std::string_view caption, std::string_view kind, std::string_view text);

private:
  LineSink sink_;
};

}  // namespace mdfe::platform

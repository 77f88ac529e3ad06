// A host with a display that is not a Qt application: the dialog is shown by
// the mdfe-dialog program shipped beside the library. It is started without a
// shell (posix_spawn, its path as the only argument); the request goes to its
// standard input and the call waits for the answer on its standard output.
// When the helper cannot be started or gives no valid answer, the call falls
// back to the headless behaviour: the message goes to standard error, the
// chooser counts as cancelled.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/dialogs/dialog_port.h"
#include "platform/dialogs/headless_dialogs.h"

namespace mdfe::platform {

class HelperDialogPort final : public DialogPort {
public:
  explicit HelperDialogPort(std::filesystem::path helper);

  DialogBackend Backend() const override { return DialogBackend::Helper; }
  void ShowMessage(const MessageRequest& request) override;
  ChooserAnswer Choose(const ChooserRequest& request) override;

  // Runs `program` with `input` on its standard input and returns what it wrote
  // to its standard output, or nothing when it could not run or did not exit 0.
  static std::optional<std::string> Run(const std::filesystem::path& program, const std::string& input);

private:
  std::filesystem::path helper_;
  HeadlessDialogPort fallback_;
};

}  // namespace mdfe::platform

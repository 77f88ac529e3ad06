/*
 * Derives the default caption from the executable's file name, or "mdfe" when that path is empty.
 */
#include "platform/dialogs/dialog_port.h"

#include "platform/hostfolder/host_folder.h"

namespace mdfe::platform {

std::string DefaultCaption() {
  const std::filesystem::path& exe = ExecutablePath();
  return exe.empty() ? std::string("mdfe") : exe.filename().string();
}

}  // namespace mdfe::platform

#include "platform/dialogs/dialog_port.h"

#include <filesystem>
#include <system_error>

namespace mdfe::platform {

std::string DefaultCaption() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("mdfe") : exe.filename().string();
}

}  // namespace mdfe::platform

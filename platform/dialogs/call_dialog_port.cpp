/*
 * Resolves the real port on first use and reuses it for every later dialog.
 */
#include "platform/dialogs/call_dialog_port.h"

#include "platform/dialogs/dialog_selection.h"

namespace mdfe::platform {

platform::DialogPort& CallDialogPort::Port() const {
  if (!port_) port_ = platform::DialogPortForThisCall();
  return *port_;
}

}  // namespace mdfe::platform

// The dialogs of one export call: the backend is chosen when the call first
// shows something and kept for the rest of the call. A call that shows
// nothing (a certificate by index, a document that signs) never asks.
#pragma once

#include <memory>

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform {

class CallDialogPort final : public platform::DialogPort {
public:
  platform::DialogBackend Backend() const override { return Port().Backend(); }
  void ShowMessage(const platform::MessageRequest& request) override { Port().ShowMessage(request); }
  platform::ChooserAnswer Choose(const platform::ChooserRequest& request) override { return Port().Choose(request); }

private:
  platform::DialogPort& Port() const;
  mutable std::shared_ptr<platform::DialogPort> port_;
};

}  // namespace mdfe::platform

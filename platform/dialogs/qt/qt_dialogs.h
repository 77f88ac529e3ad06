// The Qt widgets behind the dialog port, shared by the in-process module and
// the mdfe-dialog helper program.
#pragma once

#include <functional>

#include "platform/dialogs/dialog_port.h"

class QWidget;

namespace mdfe::platform::qt {

// Object names of the chooser's parts (tests find them by these).
inline constexpr const char* kChooserListName = "chooserList";
inline constexpr const char* kChooserOkName = "chooserOk";
inline constexpr const char* kChooserCancelName = "chooserCancel";
inline constexpr const char* kChooserCheckName = "chooserCheck";

// Called with the dialog once its event loop runs (tests drive it from there).
using OnShown = std::function<void(QWidget& dialog)>;

void RunMessageBox(const MessageRequest& request, QWidget* parent, const OnShown& onShown = {});
ChooserAnswer RunChooser(const ChooserRequest& request, QWidget* parent, const OnShown& onShown = {});

}  // namespace mdfe::platform::qt

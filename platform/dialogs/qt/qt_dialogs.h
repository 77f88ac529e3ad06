// The Qt widgets behind the dialog port, shared by the in-process module and
// the mdfe-dialog helper program.
#pragma once

#include <functional>

#include "platform/dialogs/dialog_port.h"

class QScreen;
class QWidget;

namespace mdfe::platform::qt {

// Object names of the chooser's parts (tests find them by these).
inline constexpr const char* kChooserListName = "chooserList";
inline constexpr const char* kChooserOkName = "chooserOk";
inline constexpr const char* kChooserCancelName = "chooserCancel";
inline constexpr const char* kChooserCheckName = "chooserCheck";

// What Qt leaves for a window manager's frame around a dialog it places (10
// px a side, 40 px with the title bar): a dialog at most the available area
// less this keeps its frame on the screen too.
inline constexpr int kFrameAllowanceWidth = 20;
inline constexpr int kFrameAllowanceHeight = 40;

// The screen a dialog of `parent` opens on: the screen of the parent's
// window, or without a parent the screen under the mouse pointer (the
// primary screen when there is none there). Its available geometry is the
// part that windows may take, the desktop's panels left out.
QScreen* DialogScreen(const QWidget* parent);

// Called with the dialog once its event loop runs (tests drive it from there).
using OnShown = std::function<void(QWidget& dialog)>;

void RunMessageBox(const MessageRequest& request, QWidget* parent, const OnShown& onShown = {});
ChooserAnswer RunChooser(const ChooserRequest& request, QWidget* parent, const OnShown& onShown = {});

}  // namespace mdfe::platform::qt

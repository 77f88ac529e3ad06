// The entry points of the in-process Qt dialog module (libmdfe_dialogs_qt.so).
// The port loads the module with dlopen only when the process already runs a
// QApplication, so that the libraries never pull Qt into a host without it.
// Both sides are built from this tree with one compiler; the structures of
// dialog_port.h cross by pointer. No exception crosses: results are codes.
#pragma once

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform::qt_module {

inline constexpr const char* kFileName = "libmdfe_dialogs_qt.so";
inline constexpr int kAbiVersion = 1;

// Resolved with dlsym by these names.
inline constexpr const char* kAbiSymbol = "mdfe_dialogs_qt_abi";
inline constexpr const char* kUsableSymbol = "mdfe_dialogs_qt_usable";
inline constexpr const char* kMessageSymbol = "mdfe_dialogs_qt_show_message";
inline constexpr const char* kChooseSymbol = "mdfe_dialogs_qt_choose";

using AbiFn = int (*)();
// 1 when a QApplication exists and the calling thread is its thread.
using UsableFn = int (*)();
// 0 when the dialog was shown.
using MessageFn = int (*)(const MessageRequest* request);
using ChooseFn = int (*)(const ChooserRequest* request, ChooserAnswer* answer);

}  // namespace mdfe::platform::qt_module

// Which backend answers the dialogs of the call about to raise one. Chosen
// afresh for each call, in this order:
//   1. a port a test forced with ScopedDialogPort;
//   2. Qt in-process, when the process already runs a QApplication and the
//      caller is on its thread (the module is loaded only then);
//   3. the mdfe-dialog helper, when a display exists (DISPLAY or
//      WAYLAND_DISPLAY) and the helper is installed;
//   4. headless: standard error, choosers cancelled.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform {

inline constexpr const char* kDialogHelperName = "mdfe-dialog";

// The facts the choice depends on (step 1 aside).
struct DialogSituation {
  bool qtHostOnThisThread = false;
  bool displayAvailable = false;
  bool helperInstalled = false;
};

DialogBackend SelectDialogBackend(const DialogSituation& situation);

// The facts as they are now in this process.
DialogSituation CurrentDialogSituation();

// The port the libraries use for every dialog of one call.
std::shared_ptr<DialogPort> DialogPortForThisCall();

// Forces the port of every call made while it lives (tests).
class ScopedDialogPort {
public:
  explicit ScopedDialogPort(std::shared_ptr<DialogPort> port);
  ~ScopedDialogPort();
  ScopedDialogPort(const ScopedDialogPort&) = delete;
  ScopedDialogPort& operator=(const ScopedDialogPort&) = delete;

private:
  std::shared_ptr<DialogPort> previous_;
};

// Where the helper program and the Qt module are looked up: the folder of the
// library (or program) that holds this code, unless a test pointed it elsewhere.
std::filesystem::path DialogComponentsFolder();

class ScopedDialogComponentsFolder {
public:
  explicit ScopedDialogComponentsFolder(const std::filesystem::path& folder);
  ~ScopedDialogComponentsFolder();
  ScopedDialogComponentsFolder(const ScopedDialogComponentsFolder&) = delete;
  ScopedDialogComponentsFolder& operator=(const ScopedDialogComponentsFolder&) = delete;

private:
  std::filesystem::path previous_;
};

}  // namespace mdfe::platform

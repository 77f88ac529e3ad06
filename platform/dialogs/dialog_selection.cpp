/*
 * Chooses, for each call, the backend that answers dialogs, and builds its port. One mutex guards
 * two process-wide overrides that tests set through scoped objects: a forced port and the
 * components folder. Each scoped object saves the previous value and restores it when destroyed.
 * Without a forced port, the code probes for a running Qt application without linking Qt, loads
 * the Qt module once, checks for a display and an executable helper, and passes these facts to
 * SelectDialogBackend.
 */
#include "platform/dialogs/dialog_selection.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/dialogs/headless_dialogs.h"
#include "platform/dialogs/helper_dialogs.h"
#include "platform/dialogs/qt_module_abi.h"
#include "platform/hostfolder/host_folder.h"

namespace mdfe::platform {

namespace {

std::mutex& Guard() {
  static std::mutex m;
  return m;
}
std::shared_ptr<DialogPort>& Forced() {
  static std::shared_ptr<DialogPort> port;
  return port;
}
std::filesystem::path& ComponentsOverride() {
  static std::filesystem::path folder;
  return folder;
}

// A variable that is set but empty counts as absent, so DISPLAY= gives no display.
bool HasText(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// True when Qt 6 Widgets is already in the process and a QCoreApplication
// exists, found without linking Qt: RTLD_NOLOAD only answers for libraries
// that are loaded, and QCoreApplication::self is the instance pointer.
bool QtApplicationRunning() {
  void* core = ::dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!core) return false;
  bool running = false;
  // Core alone is not enough: Widgets must also be loaded before the instance pointer is read.
  // Each successful RTLD_NOLOAD open is closed again to balance it, and the library stays loaded.
  if (void* widgets = ::dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
    auto* const* self = static_cast<void* const*>(::dlsym(core, "_ZN16QCoreApplication4selfE"));
    running = self && *self;
    ::dlclose(widgets);
  }
  ::dlclose(core);
  return running;
}

// Entry points of the Qt module; they are used only after LoadQtModule has found all three and a
// matching ABI version.
struct QtModule {
  qt_module::UsableFn usable = nullptr;
  qt_module::MessageFn message = nullptr;
  qt_module::ChooseFn choose = nullptr;
};

// Loaded once and never unloaded: Qt keeps pointers into the module (meta
// objects, widgets' virtual tables) for as long as the application lives.
const QtModule* LoadQtModule() {
  static std::once_flag once;
  static QtModule module;
  static bool loaded = false;
  // A failed load is also final: later calls return null without retrying.
  std::call_once(once, [] {
    const auto path = DialogComponentsFolder() / qt_module::kFileName;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    auto abi = reinterpret_cast<qt_module::AbiFn>(::dlsym(handle, qt_module::kAbiSymbol));
    module.usable = reinterpret_cast<qt_module::UsableFn>(::dlsym(handle, qt_module::kUsableSymbol));
    module.message = reinterpret_cast<qt_module::MessageFn>(::dlsym(handle, qt_module::kMessageSymbol));
    module.choose = reinterpret_cast<qt_module::ChooseFn>(::dlsym(handle, qt_module::kChooseSymbol));
    // A module with another ABI version, or one that lacks an entry point, counts as absent even
    // though it stays loaded.
    loaded = abi && abi() == qt_module::kAbiVersion && module.usable && module.message && module.choose;
  });
  return loaded ? &module : nullptr;
}

class QtDialogPort final : public DialogPort {
public:
  explicit QtDialogPort(const QtModule& module) : module_(module) {}
  DialogBackend Backend() const override { return DialogBackend::Qt; }
  void ShowMessage(const MessageRequest& request) override {
    MessageRequest filled = request;
    if (filled.caption.empty()) filled.caption = DefaultCaption();
    // A nonzero result means the module could not show the message; the headless port then writes
    // it, with its caption already filled.
    if (module_.message(&filled) != 0) fallback_.ShowMessage(filled);
  }
  ChooserAnswer Choose(const ChooserRequest& request) override {
    ChooserAnswer answer;
    // On a nonzero result the module's answer is dropped and the headless port answers the chooser
    // as cancelled.
    if (module_.choose(&request, &answer) != 0) return fallback_.Choose(request);
    return answer;
  }

private:
  // Refers to LoadQtModule's static module, which lives until the process ends.
  const QtModule& module_;
  HeadlessDialogPort fallback_;
};

const QtModule* QtModuleForThisThread() {
  if (!QtApplicationRunning()) return nullptr;
  const QtModule* module = LoadQtModule();
  // Only an answer of exactly 1 from usable() lets Qt take part in the choice.
  return module && module->usable() == 1 ? module : nullptr;
}

std::filesystem::path HelperPath() { return DialogComponentsFolder() / kDialogHelperName; }

bool Installed(const std::filesystem::path& helper) { return ::access(helper.c_str(), X_OK) == 0; }

DialogSituation SituationWith(const QtModule* module, const std::filesystem::path& helper) {
  DialogSituation s;
  s.qtHostOnThisThread = module != nullptr;
  s.displayAvailable = HasText("DISPLAY") || HasText("WAYLAND_DISPLAY");
  s.helperInstalled = Installed(helper);
  return s;
}

}  // namespace

// Qt comes first. The helper needs both a display and the installed program, so a display without
// the helper gives Headless.
DialogBackend SelectDialogBackend(const DialogSituation& s) {
  if (s.qtHostOnThisThread) return DialogBackend::Qt;
  if (s.displayAvailable && s.helperInstalled) return DialogBackend::Helper;
  return DialogBackend::Headless;
}

DialogSituation CurrentDialogSituation() { return SituationWith(QtModuleForThisThread(), HelperPath()); }

// A forced port is returned as the same shared object to every call in its scope; otherwise each
// call gets a new port.
std::shared_ptr<DialogPort> DialogPortForThisCall() {
  {
    std::lock_guard lock(Guard());
    if (Forced()) return Forced();
  }
  // The module and the helper's path are found once and serve both the choice and the port.
  const QtModule* module = QtModuleForThisThread();
  const std::filesystem::path helper = HelperPath();
  switch (SelectDialogBackend(SituationWith(module, helper))) {
    case DialogBackend::Qt: return std::make_shared<QtDialogPort>(*module);
    case DialogBackend::Helper: return std::make_shared<HelperDialogPort>(helper);
    default: break;
  }
  return std::make_shared<HeadlessDialogPort>();
}

ScopedDialogPort::ScopedDialogPort(std::shared_ptr<DialogPort> port) {
  std::lock_guard lock(Guard());
  previous_ = std::move(Forced());
  Forced() = std::move(port);
}

ScopedDialogPort::~ScopedDialogPort() {
  std::lock_guard lock(Guard());
  Forced() = std::move(previous_);
}

std::filesystem::path DialogComponentsFolder() {
  {
    std::lock_guard lock(Guard());
    if (!ComponentsOverride().empty()) return ComponentsOverride();
  }
  // dladdr on this function's own address finds the library or program that contains this code, so
  // the folder follows that file and not the host.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&DialogComponentsFolder), &info) && info.dli_fname &&
      *info.dli_fname) {
    std::error_code ec;
    const auto file = std::filesystem::canonical(info.dli_fname, ec);
    // canonical resolves symbolic links, so a library reached through a link looks beside its real
    // file.
    if (!ec) return file.parent_path();
  }
  // Used when the containing file cannot be found or resolved.
  return ExecutablePath().parent_path();
}

ScopedDialogComponentsFolder::ScopedDialogComponentsFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(Guard());
  previous_ = ComponentsOverride();
  ComponentsOverride() = folder;
}

ScopedDialogComponentsFolder::~ScopedDialogComponentsFolder() {
  std::lock_guard lock(Guard());
  ComponentsOverride() = previous_;
}

}  // namespace mdfe::platform

// What the library does when it is loaded and unloaded, and nothing else:
// the engine's process-wide registries (algorithm identifiers, transforms,
// distinguished-name keywords) are built at load time and released at unload
// time, so that no call pays for them and none finds them missing.
#include "xmlsig/dsig/engine_lifetime.h"

namespace {

// At process exit the C++ static objects (the registries' among them) are
// destroyed before the unload functions run; shutting the engine down after
// that would release them twice. On dlclose the unload function may come
// first, while they still live. This marks which of the two happened.
bool staticObjectsDestroyed = false;

struct StaticDestructionMark {
  ~StaticDestructionMark() { staticObjectsDestroyed = true; }
} mark;

__attribute__((constructor)) void SelvarinLoaded() { sv::StartUpSignatureEngine(); }

__attribute__((destructor)) void SelvarinUnloaded() {
  if (!staticObjectsDestroyed) sv::ShutDownSignatureEngine();
}

}  // namespace

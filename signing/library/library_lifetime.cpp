// What the library does when it is loaded and unloaded, and nothing else:
// the engine's process-wide registries (algorithm identifiers, transforms,
// distinguished-name keywords) are built at load time and released at unload
// time, so that no call pays for them and none finds them missing; the texts
// the key exports handed out go at unload time too.
#include "platform/clib/library_hooks.h"
#include "signing/library/selvarin_library.h"
#include "xmlsig/dsig/engine_lifetime.h"

namespace {

void OnUnload() {
  sv::ShutDownSignatureEngine();
  mdfe::signing::Selvarin::ReleaseResults();
}

// The unload hook runs on dlclose and at process exit; the registries and
// the results outlive static destruction, so both orders are safe.
const mdfe::platform::clib::LibraryHooks hooks(&sv::StartUpSignatureEngine, &OnUnload);

}  // namespace

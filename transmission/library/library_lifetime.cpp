// What the library does when it is unloaded: the texts its exports handed
// out go. It does nothing when it is loaded.
#include "platform/clib/library_hooks.h"
#include "transmission/library/pondaviz_library.h"

namespace {

const mdfe::platform::clib::LibraryHooks hooks(nullptr, &mdfe::transmission::Pondaviz::ReleaseResults);

}  // namespace

// The C-library kit as libPondaviz uses it: the exports' one lock and their
// result holders, which the library's unload hook releases.
#pragma once

#include "platform/clib/c_library.h"

namespace mdfe::transmission {

struct PondavizLibraryTag;
using Pondaviz = platform::clib::CLibrary<PondavizLibraryTag>;

}  // namespace mdfe::transmission

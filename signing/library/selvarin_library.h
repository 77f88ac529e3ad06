// The C-library kit as libSelvarin uses it: the exports' one lock and their
// result holders, which the library's unload hook releases.
#pragma once

#include "platform/clib/c_library.h"

namespace mdfe::signing {

struct SelvarinLibraryTag;
using Selvarin = platform::clib::CLibrary<SelvarinLibraryTag>;

}  // namespace mdfe::signing

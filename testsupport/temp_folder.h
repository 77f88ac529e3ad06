// A private folder for a test, removed with everything in it (testsupport/core/temp_folder.h).
#pragma once

#include "testsupport/core/temp_folder.h"

namespace mdfe::testsupport {

using testcore::TempFolder;

}  // namespace mdfe::testsupport

// An environment variable set (or unset) for a scope (testsupport/core/environment.h).
#pragma once

#include "testsupport/core/environment.h"

namespace mdfe::testsupport {

using testcore::ScopedEnvironment;

}  // namespace mdfe::testsupport

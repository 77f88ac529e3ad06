// The one error class of the report layer: a layout that cannot be read, a
// report that is not in it, an image that cannot be read, a bar code that
// cannot be made, an output that cannot be written. The message says which
// file, report or parameter it was about.
#pragma once

#include <string>

#include "xmlsig/core/errors.h"

namespace mdfe::platform::report {

class EReportError : public sv::ESvError {
public:
  explicit EReportError(const std::string& message) : sv::ESvError(message) {}
};

}  // namespace mdfe::platform::report

/*
 * Sets or unsets one environment variable while the object lives, keeping a copy of its earlier
 * value so the destructor can restore exactly that, or unset it again.
 */
#include "testsupport/core/environment.h"

#include <stdlib.h>

#include <utility>

namespace mdfe::testcore {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // The value is copied because the pointer from getenv may not survive the setenv below.
  if (const char* old = ::getenv(name_.c_str())) saved_ = old;
  if (value)
    ::setenv(name_.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
  if (saved_)
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

}  // namespace mdfe::testcore

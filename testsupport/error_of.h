// The message of the exception an action raises, for tables of expected errors.
#pragma once

#include <string>

namespace mdfe::testsupport {

// The what() of the exception of type E that `action` raises; "" when it
// raises none (other exceptions pass through).
template <class E, class Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

}  // namespace mdfe::testsupport

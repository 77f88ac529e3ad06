// What every exported function of one of our C libraries runs through. Each
// library names itself with a tag type of its own, so that its lock and its
// result holders are its own: a call into one library never waits for, nor
// is refused by, a call into another.
//
//   using Selvarin = mdfe::platform::clib::CLibrary<struct SelvarinLibrary>;
//
//   uint32_t fncDVMDFe(const char* key, const char** result) {
//     return Selvarin::Guard(kUnexpected, [&] {
//       *result = Selvarin::Keep<&fncDVMDFe>(DigitOf(key));
//       return kCompleted;
//     });
//   }
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/clib/call_gate.h"

namespace mdfe::platform::clib {

template <typename Library>
class CLibrary {
public:
  // Runs `body` as one call of the library (see CallGate) and returns what
  // it returns. Nothing raises across: any exception, a refused nested call
  // included, gives `fallback`, the export's result for a call that did not
  // complete.
  template <typename Result, typename Body>
  static Result Guard(Result fallback, Body&& body) noexcept {
    static_assert(std::is_same_v<std::invoke_result_t<Body&>, Result>,
                  "the body returns the export's own result type");
    try {
      const CallGate::Call call(Gate());
      return body();
    } catch (...) {
      return fallback;
    }
  }

  // Holds a text that an export returns as a pointer, for the calling thread,
  // until that thread's next result in the same slot: the caller copies it at
  // once, and other threads never touch it. The slot is any constant; an
  // export passes its own address to keep its result apart from the others'.
  template <auto Slot = nullptr>
  static const char* Keep(std::string text) {
    thread_local std::string held;
    held = std::move(text);
    return held.c_str();
  }

private:
  static CallGate& Gate() {
    static CallGate gate;
    return gate;
  }
};

}  // namespace mdfe::platform::clib

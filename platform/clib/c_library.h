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
#include "platform/clib/result_slots.h"
#include "xmlsig/core/no_destructor.h"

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
  //
  // The thread's own part is a plain pointer into the library's results: a
  // thread-local object with a destructor would make the C run time keep the
  // library mapped until that thread ends, so that dlclose would not unload
  // it (nor run its unload hook) after a call on the main thread.
  template <auto Slot = nullptr>
  static const char* Keep(std::string text) {
    thread_local HeldResult held;
    std::string& slot = Results().Slot(held);
    slot = std::move(text);
    return slot.c_str();
  }

  // Frees every thread's results; the library's unload hook calls it. A
  // thread that calls again afterwards gets a fresh slot.
  static void ReleaseResults() noexcept { Results().Release(); }

private:
  static CallGate& Gate() {
    static CallGate gate;
    return gate;
  }
  // Never destroyed by the C++ run time: at process exit the unload hook
  // may run after the static destructors.
  static ResultSlots& Results() {
    static sv::NoDestructor<ResultSlots> results;
    return *results;
  }
};

}  // namespace mdfe::platform::clib

/*
 * Call holds the gate's mutex for one call and records its thread in owner_. A thread already
 * recorded there is refused before it would block on a mutex it holds.
 */
#include "platform/clib/call_gate.h"

namespace mdfe::platform::clib {

CallGate::Call::Call(CallGate& gate) : gate_(gate) {
  const std::thread::id self = std::this_thread::get_id();
  if (gate_.owner_.load(std::memory_order_relaxed) == self) throw NestedLibraryCall{};
  gate_.mutex_.lock();
  gate_.owner_.store(self, std::memory_order_relaxed);
}

CallGate::Call::~Call() {
  gate_.owner_.store(std::thread::id{}, std::memory_order_relaxed);
  gate_.mutex_.unlock();
}

}  // namespace mdfe::platform::clib

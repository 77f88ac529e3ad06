#include "platform/clib/result_slots.h"

namespace mdfe::platform::clib {

std::string& ResultSlots::Slot(HeldResult& held) {
  // Only this thread writes `held`; the round changes only when the
  // library is being unloaded, and then no call runs.
  const std::uint64_t round = round_.load(std::memory_order_acquire);
  if (held.text != nullptr && held.round == round) return *held.text;
  const std::lock_guard lock(mutex_);
  slots_.push_back(std::make_unique<std::string>());
  held = {slots_.back().get(), round};
  return *held.text;
}

void ResultSlots::Release() noexcept {
  const std::lock_guard lock(mutex_);
  round_.fetch_add(1, std::memory_order_acq_rel);
  std::vector<std::unique_ptr<std::string>>().swap(slots_);
}

}  // namespace mdfe::platform::clib

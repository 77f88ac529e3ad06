// The texts a library's exports hand out as pointers, one slot per thread
// and export, kept until the thread's next result in that slot and freed all
// at once when the library is unloaded. A thread keeps only a pointer to its
// slot and the round it was made in: nothing that the C run time would have
// to destroy when the thread ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mdfe::platform::clib {

// A thread's part of one slot: trivially destructible on purpose.
struct HeldResult {
  std::string* text = nullptr;
  std::uint64_t round = 0;  // of ResultSlots; 0 before the first result
};

class ResultSlots {
public:
  ResultSlots() = default;
  ResultSlots(const ResultSlots&) = delete;
  ResultSlots& operator=(const ResultSlots&) = delete;

  // The text `held` names, made when it names none of the current round.
  std::string& Slot(HeldResult& held);
  // Frees every slot; what threads still hold is of a round gone by.
  void Release() noexcept;

private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::string>> slots_;
  std::atomic<std::uint64_t> round_{1};
};

}  // namespace mdfe::platform::clib

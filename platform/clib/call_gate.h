// One call into a C library at a time. A call from another thread waits for
// the running one; a call from inside a running call on the same thread (a
// Qt host whose event loop runs while the picker is open) is refused, since
// the running call's state is not finished with.
#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace mdfe::platform::clib {

class NestedLibraryCall : public std::logic_error {
public:
  NestedLibraryCall() : std::logic_error("a call into the library from inside another call") {}
};

class CallGate {
public:
  CallGate() = default;
  CallGate(const CallGate&) = delete;
  CallGate& operator=(const CallGate&) = delete;

  // Holds the gate for one call, from construction to destruction.
  class Call {
  public:
    explicit Call(CallGate& gate);  // raises NestedLibraryCall for a call from inside a call
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

  private:
    CallGate& gate_;
  };

private:
  std::mutex mutex_;
  // The thread inside a call, none between calls. Only that thread ever
  // finds its own id here, so reading it without the mutex is enough to
  // tell a nested call from a waiting one.
  std::atomic<std::thread::id> owner_{};
};

}  // namespace mdfe::platform::clib

// One call into the library at a time. A call from another thread waits for
// the running one; a call from inside a running call on the same thread (a
// Qt host whose event loop runs while the picker is open) is refused.
#pragma once

#include <mutex>
#include <stdexcept>

namespace mdfe::signing {

class ENestedLibraryCall : public std::logic_error {
public:
  ENestedLibraryCall() : std::logic_error("a call into the library from inside another call") {}
};

class LibraryCall {
public:
  LibraryCall();  // raises ENestedLibraryCall for a call from inside a call
  ~LibraryCall();
  LibraryCall(const LibraryCall&) = delete;
  LibraryCall& operator=(const LibraryCall&) = delete;

private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace mdfe::signing

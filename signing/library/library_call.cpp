/*
 * Serializes calls into the library with one mutex, which each LibraryCall holds for its lifetime.
 */
#include "signing/library/library_call.h"

namespace mdfe::signing {

namespace {

std::mutex& CallLock() {
  static std::mutex lock;
  return lock;
}

thread_local bool insideCall = false;

}  // namespace

LibraryCall::LibraryCall() {
  // Checked before locking, because this thread already holds the mutex and a std::mutex may not
  // be locked twice by one thread.
  if (insideCall) throw ENestedLibraryCall{};
  lock_ = std::unique_lock<std::mutex>(CallLock());
  insideCall = true;
}

LibraryCall::~LibraryCall() { insideCall = false; }

}  // namespace mdfe::signing

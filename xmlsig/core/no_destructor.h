// A process-wide object that is built on first use and never destroyed by the
// C++ run time. Registries that a shared library releases in its unload
// function use it: at process exit the unload function runs after static
// destructors, and an ordinary static would by then be gone.
#pragma once

#include <new>
#include <utility>

namespace sv {

template <typename T>
class NoDestructor {
public:
  template <typename... Args>
  explicit NoDestructor(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;

  T& operator*() { return *Get(); }
  T* operator->() { return Get(); }
  T* Get() { return std::launder(reinterpret_cast<T*>(storage_)); }

private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace sv

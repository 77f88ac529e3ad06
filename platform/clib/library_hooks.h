// What a C library does when it is loaded and when it is unloaded. The
// library defines one object of this class at namespace scope in its own
// sources (not in a static library it links, which the linker might drop):
//
//   const mdfe::platform::clib::LibraryHooks hooks(&OnLoad, &OnUnload);
//
// The load hook runs when the library is loaded (dlopen, or the start of a
// program linked against it), the unload hook when it is unloaded (dlclose,
// or the end of that program). Neither may raise: there is nobody to tell.
#pragma once

namespace mdfe::platform::clib {

class LibraryHooks {
public:
  using Hook = void (*)();

  LibraryHooks(Hook load, Hook unload) noexcept : unload_(unload) {
    if (load) load();
  }
  ~LibraryHooks() {
    if (unload_) unload_();
  }
  LibraryHooks(const LibraryHooks&) = delete;
  LibraryHooks& operator=(const LibraryHooks&) = delete;

private:
  Hook unload_;
};

}  // namespace mdfe::platform::clib

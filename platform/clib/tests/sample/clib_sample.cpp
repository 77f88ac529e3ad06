/*
 * Builds a small C library on CLibrary and LibraryHooks. Each export runs inside Sample::Guard, so
 * any exception or nested call comes back as kUnexpected. The load hook sets loaded. The unload
 * hook first frees every thread's held results, then calls the host's hook if one was given.
 */
#include "clib_sample.h"

#include <new>
#include <stdexcept>
#include <string>

#include "platform/clib/c_library.h"
#include "platform/clib/library_hooks.h"

namespace {

using Sample = mdfe::platform::clib::CLibrary<struct SampleLibrary>;

constexpr uint32_t kCompleted = 0;
constexpr uint32_t kUnexpected = 0x8000FFFFu;

int32_t loaded = 0;
void (*unloadHook)() = nullptr;

void OnLoad() { loaded = 1; }
void OnUnload() {
  Sample::ReleaseResults();
  if (unloadHook) unloadHook();
}

const mdfe::platform::clib::LibraryHooks hooks(&OnLoad, &OnUnload);

}  // namespace

extern "C" {

uint32_t clib_sample_echo(const char* text, const char** result) {
  return Sample::Guard(kUnexpected, [&] {
    *result = Sample::Keep<&clib_sample_echo>("eco:" + std::string(text ? text : ""));
    return kCompleted;
  });
}

uint32_t clib_sample_fail(int32_t how) {
  return Sample::Guard(kUnexpected, [&] {
    if (how == 0) throw std::runtime_error("falhou");
    if (how == 1) throw std::bad_alloc();
    if (how == 2) throw how;
    return kCompleted;
  });
}

uint32_t clib_sample_reenter(void (*inside)(void*), void* context) {
  return Sample::Guard(kUnexpected, [&] {
    inside(context);
    return kCompleted;
  });
}

int32_t clib_sample_loaded(void) { return loaded; }

void clib_sample_on_unload(void (*hook)(void)) { unloadHook = hook; }

}  // extern "C"

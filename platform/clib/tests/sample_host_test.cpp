// A C library built on the kit (tests/sample), loaded into this process as
// a host loads one: its load and unload hooks run with dlopen and dlclose,
// every export runs through the guard, results are held per thread. A
// result held for a thread that is still running (this one) does not keep
// the library loaded after dlclose.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "clib_sample.h"

namespace {

constexpr uint32_t kCompleted = 0;
constexpr uint32_t kUnexpected = 0x8000FFFFu;

struct Sample {
  void* handle = nullptr;
  template <typename F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(::dlsym(handle, name));
  }
  decltype(&clib_sample_echo) echo = nullptr;
  decltype(&clib_sample_fail) fail = nullptr;
  decltype(&clib_sample_reenter) reenter = nullptr;
  decltype(&clib_sample_loaded) loaded = nullptr;
  decltype(&clib_sample_on_unload) onUnload = nullptr;
};

Sample Load() {
  Sample s;
  s.handle = ::dlopen(CLIB_SAMPLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!s.handle) return s;
  s.echo = s.Get<decltype(s.echo)>("clib_sample_echo");
  s.fail = s.Get<decltype(s.fail)>("clib_sample_fail");
  s.reenter = s.Get<decltype(s.reenter)>("clib_sample_reenter");
  s.loaded = s.Get<decltype(s.loaded)>("clib_sample_loaded");
  s.onUnload = s.Get<decltype(s.onUnload)>("clib_sample_on_unload");
  return s;
}

int unloads = 0;
void CountUnload() { ++unloads; }

bool Mapped() {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, maps)) > 0;) text.append(buffer, n);
  std::fclose(maps);
  return text.find("libClibSample.so") != std::string::npos;
}

TEST(CLibraryHost, LoadedUsedAndUnloadedTwice) {
  ASSERT_FALSE(Mapped());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Sample s = Load();
    ASSERT_NE(s.handle, nullptr) << ::dlerror();
    ASSERT_TRUE(s.echo && s.fail && s.reenter && s.loaded && s.onUnload);
    EXPECT_EQ(s.loaded(), 1);
    s.onUnload(&CountUnload);

    // A result on this thread, which outlives the library.
    const char* mine = nullptr;
    EXPECT_EQ(s.echo("principal", &mine), kCompleted);
    EXPECT_STREQ(mine, "eco:principal");

    std::thread([&] {
      const char* first = nullptr;
      const char* other = nullptr;
      EXPECT_EQ(s.echo("um", &first), kCompleted);
      std::thread([&] { EXPECT_EQ(s.echo("outro", &other), kCompleted); }).join();
      EXPECT_STREQ(first, "eco:um");  // another thread's call leaves it alone
      EXPECT_EQ(s.echo(nullptr, &first), kCompleted);
      EXPECT_STREQ(first, "eco:");

      for (const int32_t how : {0, 1, 2}) EXPECT_EQ(s.fail(how), kUnexpected) << how;
      EXPECT_EQ(s.fail(3), kCompleted);

      // A call from inside a call is refused and changes nothing.
      struct Inside {
        const Sample* s;
        const char* result;
        uint32_t status;
      } inside{&s, "antes", 0};
      EXPECT_EQ(s.reenter(
                    [](void* context) {
                      auto* in = static_cast<Inside*>(context);
                      in->status = in->s->echo("dentro", &in->result);
                    },
                    &inside),
                kCompleted);
      EXPECT_EQ(inside.status, kUnexpected);
      EXPECT_STREQ(inside.result, "antes");
      EXPECT_EQ(s.echo("depois", &first), kCompleted);  // the gate is open again
      EXPECT_STREQ(first, "eco:depois");
    }).join();

    const int before = unloads;
    EXPECT_EQ(::dlclose(s.handle), 0);
    EXPECT_EQ(unloads, before + 1);
    EXPECT_FALSE(Mapped());
  }
}

}  // namespace

// The kit every C export runs through: the guard, the one-call-at-a-time
// gate and the per-thread result holders, in-process with two libraries.
#include "platform/clib/c_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <thread>

namespace mdfe::platform::clib {
namespace {

using Alpha = CLibrary<struct AlphaLibrary>;
using Beta = CLibrary<struct BetaLibrary>;

constexpr std::uint32_t kCompleted = 0;
constexpr std::uint32_t kUnexpected = 0x8000FFFFu;

TEST(CLibraryGuard, EveryExceptionBecomesTheFallback) {
  struct Case {
    const char* name;
    void (*raise)();
  };
  const Case cases[] = {
      {"runtime_error", [] { throw std::runtime_error("x"); }},
      {"bad_alloc", [] { throw std::bad_alloc(); }},
      {"not an exception class", [] { throw 42; }},
      {"nested call refused", [] { throw NestedLibraryCall(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Alpha::Guard(kUnexpected, [&] {
                c.raise();
                return kCompleted;
              }),
              kUnexpected);
    // The gate is open again afterwards.
    EXPECT_EQ(Alpha::Guard(kUnexpected, [] { return kCompleted; }), kCompleted);
  }
  // The fallback is the export's own: a text, a negative code.
  EXPECT_STREQ(Alpha::Guard<const char*>("-1 ERRO", []() -> const char* { throw 1; }), "-1 ERRO");
  EXPECT_EQ(Alpha::Guard(-3, []() -> int { throw 1; }), -3);
  EXPECT_EQ(Alpha::Guard(-3, [] { return 7; }), 7);
}

TEST(CLibraryGuard, ACallFromInsideACallIsRefused) {
  bool innerRan = false;
  const std::uint32_t outer = Alpha::Guard(kUnexpected, [&] {
    const std::uint32_t inner = Alpha::Guard(kUnexpected, [&] {
      innerRan = true;
      return kCompleted;
    });
    EXPECT_EQ(inner, kUnexpected);
    return std::uint32_t{5};
  });
  EXPECT_FALSE(innerRan);
  EXPECT_EQ(outer, 5u);  // the running call goes on undisturbed
  EXPECT_EQ(Alpha::Guard(kUnexpected, [] { return kCompleted; }), kCompleted);
}

TEST(CLibraryGuard, ACallFromAnotherThreadWaitsForTheRunningOne) {
  std::atomic<bool> outerLeaving{false};
  std::atomic<bool> otherStarted{false};
  bool otherSawOuterGone = false;
  std::thread other;
  const std::uint32_t outer = Alpha::Guard(kUnexpected, [&] {
    other = std::thread([&] {
      otherStarted = true;
      const std::uint32_t status = Alpha::Guard(kUnexpected, [&] {
        otherSawOuterGone = outerLeaving.load();
        return kCompleted;
      });
      EXPECT_EQ(status, kCompleted);  // waited, not refused
    });
    while (!otherStarted) std::this_thread::yield();
    outerLeaving = true;  // the last thing the running call does
    return kCompleted;
  });
  other.join();
  EXPECT_EQ(outer, kCompleted);
  EXPECT_TRUE(otherSawOuterGone);
}

TEST(CLibraryGuard, EachLibraryHasItsOwnGate) {
  bool betaRan = false, betaOnOtherThreadRan = false;
  Alpha::Guard(kUnexpected, [&] {
    // Same thread: a call into another library is no nested call.
    EXPECT_EQ(Beta::Guard(kUnexpected, [&] {
                betaRan = true;
                return kCompleted;
              }),
              kCompleted);
    // Another thread does not wait for Alpha's call (it would never end).
    std::thread([&] {
      Beta::Guard(kUnexpected, [&] {
        betaOnOtherThreadRan = true;
        return kCompleted;
      });
    }).join();
    return kCompleted;
  });
  EXPECT_TRUE(betaRan);
  EXPECT_TRUE(betaOnOtherThreadRan);
}

void FirstExport() {}
void SecondExport() {}

TEST(CLibraryKeep, ATextStaysUntilTheSameThreadsNextResultInItsSlot) {
  const char* first = Alpha::Keep<&FirstExport>("chave 1");
  const char* second = Alpha::Keep<&SecondExport>("digito 1");
  const char* shared = Alpha::Keep("texto");
  const char* otherLibrary = Beta::Keep<&FirstExport>("outra biblioteca");
  std::string fromOtherThread;
  std::thread([&] {
    // Another thread's results live apart and leave this thread's alone.
    const char* mine = Alpha::Keep<&FirstExport>("chave da outra thread");
    Alpha::Keep("texto da outra thread");
    fromOtherThread = mine;
  }).join();
  EXPECT_STREQ(first, "chave 1");
  EXPECT_STREQ(second, "digito 1");
  EXPECT_STREQ(shared, "texto");
  EXPECT_STREQ(otherLibrary, "outra biblioteca");
  EXPECT_EQ(fromOtherThread, "chave da outra thread");

  EXPECT_STREQ(Alpha::Keep<&FirstExport>("chave 2"), "chave 2");
  EXPECT_STREQ(second, "digito 1");  // other slots keep theirs
  EXPECT_STREQ(otherLibrary, "outra biblioteca");
}

// What a library's unload hook does: every result goes, and a thread that
// calls again (here: the same one) gets a fresh slot instead of the freed one.
TEST(CLibraryKeep, ReleasedResultsAreMadeAfresh) {
  using Gamma = CLibrary<struct GammaLibrary>;
  Gamma::Keep<&FirstExport>("antes da descarga");
  std::thread([] { Gamma::Keep<&FirstExport>("de outra thread"); }).join();
  Gamma::ReleaseResults();
  EXPECT_STREQ(Gamma::Keep<&FirstExport>("depois da descarga"), "depois da descarga");
  std::string fromOtherThread;
  std::thread([&] { fromOtherThread = Gamma::Keep<&FirstExport>("outra thread, depois"); }).join();
  EXPECT_EQ(fromOtherThread, "outra thread, depois");
  Gamma::ReleaseResults();
}

}  // namespace
}  // namespace mdfe::platform::clib

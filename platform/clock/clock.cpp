/*
 * Keeps the process's clock in one static slot behind a mutex, starting as the system clock.
 * CurrentClock returns a shared copy, so a caller keeps the clock it got even if the slot changes.
 * ScopedClock moves the old clock out, installs its own and moves the old one back on destruction,
 * so nested scopes must end in reverse order.
 */
#include "platform/clock/clock.h"

#include <sys/time.h>

#include <ctime>
#include <mutex>

namespace mdfe::platform {

namespace {
std::mutex& Guard() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const Clock>& Slot() {
  static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

sv::TDateTime SystemClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const time_t seconds = tv.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  // A leap second (tm_sec 60) is capped at 59; microseconds become milliseconds, so 123456 gives
  // 123.
  return sv::TDateTime::Encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                               static_cast<int>(tv.tv_usec / 1000));
}

std::shared_ptr<const Clock> CurrentClock() {
  std::lock_guard lock(Guard());
  return Slot();
}

sv::TDateTime Now() { return CurrentClock()->Now(); }

ScopedClock::ScopedClock(std::shared_ptr<const Clock> clock) {
  std::lock_guard lock(Guard());
  previous_ = std::move(Slot());
  Slot() = std::move(clock);
}

ScopedClock::~ScopedClock() {
  std::lock_guard lock(Guard());
  Slot() = std::move(previous_);
}

}  // namespace mdfe::platform

// Where "now" comes from. Log lines, proposed file names and the certificate
// expiry check ask the current clock, so tests can fix the time.
#pragma once

#include <memory>

#include "xmlsig/core/datetime.h"

namespace mdfe::platform {

class Clock {
public:
  virtual ~Clock() = default;
  virtual sv::TDateTime Now() const = 0;
};

// The machine's local time, to the millisecond.
class SystemClock final : public Clock {
public:
  sv::TDateTime Now() const override;
};

// Always answers the value it was given (tests).
class FixedClock final : public Clock {
public:
  explicit FixedClock(sv::TDateTime value) : value_(value) {}
  sv::TDateTime Now() const override { return value_; }

private:
  sv::TDateTime value_;
};

// The process's clock: the system clock unless a ScopedClock is active.
std::shared_ptr<const Clock> CurrentClock();
sv::TDateTime Now();

// Makes `clock` the current clock for one scope, then restores the previous one.
class ScopedClock {
public:
  explicit ScopedClock(std::shared_ptr<const Clock> clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

private:
  std::shared_ptr<const Clock> previous_;
};

}  // namespace mdfe::platform

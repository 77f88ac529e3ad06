// The moment every program test runs at: Monday 14 December 2026, 15:30:45.
#pragma once

#include "platform/clock/clock.h"

namespace mdfe::editor::testsupport {

sv::TDateTime TestNow();
// TestNow() as a log line begins with it.
inline constexpr const char* kNow = "14/12/2026 15:30:45";
// The start of the name "2. Salvar" proposes at TestNow(): day, month,
// weekday and time, no year; the program's suffix follows.
inline constexpr const char* kProposedAtNow = "1412segunda-feira153045";

// The process's clock fixed at TestNow() for the object's life.
class TestClock {
public:
  TestClock();

private:
  platform::ScopedClock clock_;
};

}  // namespace mdfe::editor::testsupport

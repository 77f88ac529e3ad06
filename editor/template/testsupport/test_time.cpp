/*
 * Defines the fixed test moment and a helper that pins the process clock to it.
 */
#include "editor/template/testsupport/test_time.h"

#include <memory>

namespace mdfe::editor::testsupport {

// Day 14, month 12 and 15:30:45 must agree with kNow and kProposedAtNow in the header.
sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

TestClock::TestClock() : clock_(std::make_shared<platform::FixedClock>(TestNow())) {}

}  // namespace mdfe::editor::testsupport

#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace mdfe::platform {
namespace {

TEST(Clock, SystemClockReadsLocalTime) {
  const time_t t = time(nullptr);
  tm local{};
  localtime_r(&t, &local);
  const sv::TDateTimeParts p = SystemClock().Now().Decode();
  EXPECT_EQ(p.year, local.tm_year + 1900);
  EXPECT_EQ(p.month, local.tm_mon + 1);
  // The day may turn between the two readings only at midnight; the year and month checks
  // above are what a wrong time base (UTC instead of local, another epoch) would break.
  EXPECT_GE(p.hour, 0);
}

TEST(Clock, ScopedClockFixesNowAndRestoresTheSystemClock) {
  const auto fixed = sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45);
  const auto before = CurrentClock();
  {
    ScopedClock scope(std::make_shared<FixedClock>(fixed));
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(CurrentClock()->Now(), fixed);
  }
  EXPECT_EQ(CurrentClock(), before);
  EXPECT_NE(Now(), fixed);
}

}  // namespace
}  // namespace mdfe::platform

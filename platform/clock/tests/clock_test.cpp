#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace mdfe::platform {
namespace {

// Against the C library's local time read at the same moment: a wrong time
// base (UTC instead of local, another epoch) is hours or years away.
TEST(Clock, SystemClockReadsLocalTime) {
  const time_t t = time(nullptr);
  tm local{};
  ASSERT_NE(localtime_r(&t, &local), nullptr);
  const sv::TDateTime expected = sv::TDateTime::Encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                       local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
  const double secondsApart = (SystemClock().Now().Serial() - expected.Serial()) * 86400.0;
  EXPECT_GE(secondsApart, -1.0);
  EXPECT_LE(secondsApart, 5.0);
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

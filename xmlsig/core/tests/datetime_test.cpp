/*
 * Tests TDateTime: the serial counts days from 1899-12-30 with the time of day as its fraction,
 * Encode and Decode give back every field including the weekday, impossible dates raise
 * EConvertError, and DaysBetween counts whole days in either order.
 */
#include "xmlsig/core/datetime.h"

#include <gtest/gtest.h>

#include "xmlsig/core/errors.h"

namespace sv {
namespace {

TEST(DateTime, SerialMatchesTheDayCountSince1899) {
  EXPECT_DOUBLE_EQ(TDateTime::Encode(1899, 12, 30).Serial(), 0.0);
  // 1900-01-01 is two days after 1899-12-30; in the next line noon adds 0.5 to the day count
  // 36526.
  EXPECT_DOUBLE_EQ(TDateTime::Encode(1900, 1, 1).Serial(), 2.0);
  EXPECT_DOUBLE_EQ(TDateTime::Encode(2000, 1, 1, 12).Serial(), 36526.5);
}

TEST(DateTime, DecodeReturnsWhatWasEncoded) {
  // dow counts Sunday as 1: 2026-12-14 is a Monday (2) and 2049-12-31 a Friday (6); 1890 lies
  // before the epoch, and 2024-02-29 checks a leap day with milliseconds.
  struct Case { int y, mo, d, h, mi, s, ms, dow; };
  for (const Case c : {Case{2026, 12, 14, 15, 30, 45, 0, 2}, Case{2049, 12, 31, 23, 59, 59, 0, 6},
                       Case{1950, 1, 1, 0, 0, 0, 0, 1}, Case{2024, 2, 29, 1, 2, 3, 456, 5},
                       Case{1890, 6, 1, 6, 0, 0, 0, 1}}) {
    const DateTimeParts p = TDateTime::Encode(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).Decode();
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.mo);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(p.hour, c.h);
    EXPECT_EQ(p.minute, c.mi);
    EXPECT_EQ(p.second, c.s);
    EXPECT_EQ(p.millisecond, c.ms);
    EXPECT_EQ(p.dayOfWeek, c.dow) << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST(DateTime, ImpossibleValuesRaiseConvertError) {
  EXPECT_THROW(TDateTime::Encode(2026, 13, 1), EConvertError);
  // 2026 is no leap year, so February has no 29th.
  EXPECT_THROW(TDateTime::Encode(2026, 2, 29), EConvertError);
  EXPECT_THROW(TDateTime::Encode(2026, 1, 1, 25), EConvertError);
}

TEST(DateTime, DaysBetweenTruncates) {
  const TDateTime now = TDateTime::Encode(2026, 12, 1, 10);
  // From 10:00 on the 1st to 16:00 on the 15th is 14.25 days, truncated to 14; the swapped order
  // below still gives a positive count.
  EXPECT_EQ(TDateTime::DaysBetween(now, TDateTime::Encode(2026, 12, 15, 16)), 14);
  EXPECT_EQ(TDateTime::DaysBetween(now, TDateTime::Encode(2026, 12, 16, 10)), 15);
  EXPECT_EQ(TDateTime::DaysBetween(TDateTime::Encode(2026, 12, 16, 10), now), 15);
}

}  // namespace
}  // namespace sv

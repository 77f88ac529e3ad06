// Date and time as the system keeps it: a count of days since 30 December 1899
// with the time of day as the fraction, so that "days between" two values is a
// subtraction. Certificate validity, log lines and grid dates all use it.
#pragma once

#include <compare>

namespace sv {

struct DateTimeParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday (filled by Decode)
};

class TDateTime {
public:
  constexpr TDateTime() = default;
  constexpr explicit TDateTime(double serial) : serial_(serial) {}

  // Raises EConvertError for a date or time that does not exist (month 13, hour 25).
  static TDateTime Encode(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0, int millisecond = 0);
  static bool TryEncode(int year, int month, int day, int hour, int minute, int second,
                        int millisecond, TDateTime& out);
  static bool IsValidDate(int year, int month, int day);

  DateTimeParts Decode() const;
  constexpr double Serial() const { return serial_; }

  // Whole days between two values, truncated, never negative.
  static int DaysBetween(TDateTime a, TDateTime b);

  constexpr auto operator<=>(const TDateTime&) const = default;

private:
  double serial_ = 0.0;
};

}  // namespace sv

#include "xmlsig/core/datetime.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "xmlsig/core/errors.h"

namespace sv {

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int y, int m) { return m == 2 && IsLeap(y) ? 29 : kDays[m - 1]; }

// Days from 0001-01-01 to the given date (proleptic Gregorian).
constexpr std::int64_t DayNumber(int y, int m, int d) {
  std::int64_t n = 0;
  const std::int64_t py = y - 1;
  n = py * 365 + py / 4 - py / 100 + py / 400;
  for (int i = 1; i < m; ++i) n += DaysInMonth(y, i);
  return n + d - 1;
}

// Constant-initialized: TDateTime constants in other files are built during
// static initialization and must not see a zero epoch.
constexpr std::int64_t kEpoch = DayNumber(1899, 12, 30);
}  // namespace

bool TDateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool TDateTime::TryEncode(int year, int month, int day, int hour, int minute, int second,
                          int millisecond, TDateTime& out) {
  if (!IsValidDate(year, month, day)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  const double days = static_cast<double>(DayNumber(year, month, day) - kEpoch);
  const double frac =
      (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / static_cast<double>(kMsPerDay);
  // Before the epoch the fraction counts away from zero, as the serial form has it.
  out = TDateTime(days >= 0 ? days + frac : days - frac);
  return true;
}

TDateTime TDateTime::Encode(int year, int month, int day, int hour, int minute, int second,
                            int millisecond) {
  TDateTime t;
  if (!IsValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
  if (!TryEncode(year, month, day, hour, minute, second, millisecond, t))
    throw EConvertError("Invalid argument to time encode");
  return t;
}

DateTimeParts TDateTime::Decode() const {
  DateTimeParts p;
  double whole = std::trunc(serial_);
  double frac = std::fabs(serial_ - whole);
  std::int64_t ms = std::llround(frac * static_cast<double>(kMsPerDay));
  if (ms >= kMsPerDay) {  // rounding reached the next day
    ms -= kMsPerDay;
    whole += serial_ >= 0 ? 1 : -1;
  }
  std::int64_t n = static_cast<std::int64_t>(whole) + kEpoch;
  p.dayOfWeek = static_cast<int>(((n + 1) % 7 + 7) % 7) + 1;  // 0001-01-01 was a Monday
  int y = static_cast<int>(n / 366) + 1;
  while (DayNumber(y + 1, 1, 1) <= n) ++y;
  int m = 1;
  while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
  p.year = y;
  p.month = m;
  p.day = static_cast<int>(n - DayNumber(y, m, 1)) + 1;
  p.hour = static_cast<int>(ms / 3'600'000);
  p.minute = static_cast<int>(ms / 60'000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

int TDateTime::DaysBetween(TDateTime a, TDateTime b) {
  // A tiny tolerance keeps "exactly 15 days" from reading as 14.999999.
  return static_cast<int>(std::trunc(std::fabs(a.serial_ - b.serial_) + 1e-9));
}

}  // namespace sv

/*
 * Table-driven tests of the profile. They check pattern formatting, the midnight rule of
 * DateTimeToStr, both readable forms, every way a text is refused, the offset reported by
 * TryReadDateTime, date-only reads, and a round trip from printed text back to the same value.
 * kMonday is a moment shared by several tables.
 */
#include "platform/locale/ptbr_profile.h"

#include <gtest/gtest.h>

#include <optional>

#include "testsupport/error_of.h"
#include "xmlsig/core/errors.h"

namespace mdfe::platform {
namespace {

using sv::TDateTime;

// Monday 14 December 2026, 15:30:45.
const TDateTime kMonday = TDateTime::Encode(2026, 12, 14, 15, 30, 45);

// Covers upper-case letters, month versus minutes for "m" depending on the token before it,
// quoting, and the padding of years below 1000.
TEST(PtBrFormat, PatternLetters) {
  struct Case {
    const char* pattern;
    TDateTime value;
    const char* expected;
  };
  // Every field here has a single digit, so padded and unpadded tokens print differently ("05"
  // against "5").
  const TDateTime early = TDateTime::Encode(2026, 3, 5, 7, 8, 9);
  for (const Case& c : {
           // The first "mm" follows "dd" and prints the month (12). The second follows "hh" and
           // prints minutes (30).
           Case{"ddmmaaaahhmmss", kMonday, "1412segunda-feira153045"},
           Case{"YYYY-MM-DD", kMonday, "2026-12-14"},
           Case{"HH:NN:SS", kMonday, "15:30:45"},
           Case{"YYMM", kMonday, "2612"},
           Case{"dd/mm/yyyy hh:nn:ss", early, "05/03/2026 07:08:09"},
           Case{"d/m/yy h:n:s", early, "5/3/26 7:8:9"},
           Case{"mm", kMonday, "12"},                     // month on its own
           Case{"hh:mm", kMonday, "15:30"},               // minutes after an hour token
           Case{"hhmmmm", kMonday, "153012"},             // only the first one follows the hour
           Case{"mm/dd hh:mm", kMonday, "12/14 15:30"},
           Case{"hh' h 'mm", kMonday, "15 h 30"},         // quoted text keeps the hour context
           Case{"hh x mm", kMonday, "15 x 12"},           // a literal letter breaks it
           Case{"'dd' dd", kMonday, "dd 14"},
           Case{"\"at\" yyyy", kMonday, "at 2026"},
           Case{"'unclosed yyyy", kMonday, "unclosed yyyy"},
           Case{"yyyy", TDateTime::Encode(987, 6, 1), "0987"},
           Case{"", kMonday, ""},
       })
    EXPECT_EQ(FormatDateTime(c.pattern, c.value), c.expected) << c.pattern;
}

TEST(PtBrFormat, LongWeekdayNames) {
  const char* names[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                         "quinta-feira", "sexta-feira",   "sábado"};
  // i from 0 to 6 gives 13 to 19 December, Sunday to Saturday, matching the order of
  // kLongDayNames.
  for (int i = 0; i < 7; ++i)  // 13 December 2026 is a Sunday
    EXPECT_EQ(FormatDateTime("aaaa", TDateTime::Encode(2026, 12, 13 + i)), names[i]);
}

TEST(PtBrFormat, DefaultDateTimeLeavesTheTimeOutAtMidnight) {
  struct Case {
    TDateTime value;
    const char* expected;
  };
  for (const Case& c : {
           Case{kMonday, "14/12/2026 15:30:45"},
           Case{TDateTime::Encode(2026, 1, 5), "05/01/2026"},
           Case{TDateTime::Encode(2026, 1, 5, 0, 0, 0, 500), "05/01/2026"},  // first second of the day
           Case{TDateTime::Encode(2026, 1, 5, 0, 0, 1), "05/01/2026 00:00:01"},
           Case{TDateTime::Encode(2026, 1, 5, 12), "05/01/2026 12:00:00"},
           Case{TDateTime::Encode(2049, 12, 31, 23, 59, 59), "31/12/2049 23:59:59"},
       })
    EXPECT_EQ(DateTimeToStr(c.value), c.expected);
}

// Both forms must reach the same moment, and any offset is ignored: "-03:00" and "+01:00" both
// give 18:00.
TEST(PtBrParse, AcceptsGridAndStoredForms) {
  struct Case {
    const char* text;
    TDateTime expected;
  };
  const TDateTime stored = TDateTime::Encode(2016, 4, 12, 18);
  for (const Case& c : {
           Case{"14/12/2026 15:30:45", kMonday},
           Case{"12/04/2016 18:00:00", stored},
           Case{"5/1/2026", TDateTime::Encode(2026, 1, 5)},
           Case{"5/1/2026 7:8", TDateTime::Encode(2026, 1, 5, 7, 8)},
           Case{"05/01/2026 07:08:09", TDateTime::Encode(2026, 1, 5, 7, 8, 9)},
           Case{"29/02/2024", TDateTime::Encode(2024, 2, 29)},
           Case{"2016-04-12T18:00:00", stored},
           Case{"2016-04-12T18:00:00-03:00", stored},  // what opening a document puts in a grid
           Case{"2016-04-12T18:00:00+01:00", stored},
           Case{"2016-04-12T18:00:00Z", stored},
       })
    EXPECT_EQ(StrToDateTime(c.text), c.expected) << c.text;
}

TEST(PtBrParse, RejectsEverythingElse) {
  // Each text fails on a different rule: wrong digit counts, extra digits, stray or doubled
  // blanks, out-of-range fields, a lower-case 't', fractional seconds, an offset without a colon,
  // and an offset after the day/month/year form.
  for (const char* text : {
           "", " ", "abc", "14/12/26", "32/12/2026", "29/02/2026", "14/13/2026", "0/12/2026",
           "123/12/2026", "14/12/02026", "14-12-2026", " 14/12/2026", "14/12/2026 ",
           "14/12/2026  15:30", "14/12/2026 15", "14/12/2026 24:00", "14/12/2026 15:60",
           "14/12/2026 15:30:60", "14/12/2026 15:30:45 x", "14/12/2026 15:30:", "14/12/2026T15:30",
           "2016-4-12T18:00:00", "2016-04-12 18:00:00", "2016-04-12T18:00", "2016-04-12t18:00:00",
           "2016-04-12T18:00:00.5", "2016-04-12T18:00:00-0300", "2016-04-12T18:00:00-03",
           "2016-02-30T18:00:00", "2016-04-12T25:00:00", "12/04/2016 18:00:00-03:00",
       }) {
    TDateTime out;
    EXPECT_FALSE(TryStrToDateTime(text, out)) << '"' << text << '"';
    EXPECT_THROW(StrToDateTime(text), sv::EConvertError) << '"' << text << '"';
  }
  // Checks the exact wording, including the quoted input.
  EXPECT_EQ(testsupport::ErrorOf<sv::EConvertError>([] { StrToDateTime("31/02/2026"); }),
            "'31/02/2026' não é uma data e hora válida");
}

TEST(PtBrParse, TheStoredFormKeepsItsOffset) {
  struct Case {
    const char* text;
    std::optional<int> offsetMinutes;
  };
  for (const Case& c : {
           // The day/month/year form and a stored form without an offset both report no offset,
           // which is different from 0.
           Case{"12/04/2016 18:00:00", std::nullopt},
           Case{"2016-04-12T18:00:00", std::nullopt},
           Case{"2016-04-12T18:00:00-03:00", -180},
           Case{"2016-04-12T18:00:00+05:30", 330},
           Case{"2016-04-12T18:00:00-00:00", 0},
           Case{"2016-04-12T18:00:00Z", 0},
       }) {
    ReadDateTime read;
    ASSERT_TRUE(TryReadDateTime(c.text, read)) << c.text;
    EXPECT_EQ(read.moment, TDateTime::Encode(2016, 4, 12, 18)) << c.text;
    EXPECT_EQ(read.offsetMinutes, c.offsetMinutes) << c.text;
  }
  ReadDateTime read;
  // Hour 24 exceeds the 23 allowed in an offset.
  EXPECT_FALSE(TryReadDateTime("2016-04-12T18:00:00+24:00", read));
  // A bare stored date is read only by TryStrToDate, not by TryReadDateTime.
  EXPECT_FALSE(TryReadDateTime("2016-04-12", read));
}

TEST(PtBrParse, DatesInBothForms) {
  const TDateTime day = TDateTime::Encode(2013, 2, 27);
  for (const char* text : {"27/02/2013", "27/2/2013", "2013-02-27", "27/02/2013 18:30", "27/02/2013 23:59:59"}) {
    TDateTime out;
    ASSERT_TRUE(TryStrToDate(text, out)) << text;
    EXPECT_EQ(out, day) << text;
  }
  // A stored date with a time, a two-digit year and a trailing blank are all refused by the date
  // reader.
  for (const char* text : {"", "2013-2-27", "2013-02-30", "30/02/2013", "2013-02-27T18:00:00", "27/02/13",
                           "2013-02-27 ", "27-02-2013"}) {
    TDateTime out;
    EXPECT_FALSE(TryStrToDate(text, out)) << '"' << text << '"';
  }
}

TEST(PtBrParse, WhatThePickerShowsReadsBackToTheSameValue) {
  // The extremes, year 1 and year 9999, are included. Year 1 prints as "0001" through the width-4
  // padding and reads back through Number(4, 4).
  for (const TDateTime v : {kMonday, TDateTime::Encode(2026, 1, 5), TDateTime::Encode(2049, 12, 31, 23, 59, 59),
                            TDateTime::Encode(1950, 1, 1, 0, 0, 1), TDateTime::Encode(1, 1, 1, 12),
                            TDateTime::Encode(9999, 12, 31, 23, 59, 59)}) {
    const std::string shown = DateTimeToStr(v);
    EXPECT_EQ(StrToDateTime(shown), v) << shown;
    // Printing again must give the same text, so nothing drifts on a second round.
    EXPECT_EQ(DateTimeToStr(StrToDateTime(shown)), shown);
  }
}

}  // namespace
}  // namespace mdfe::platform

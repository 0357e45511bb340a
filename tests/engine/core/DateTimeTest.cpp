// Dates: the saved form, the texts a date is read back from, moving a date, and spans.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Checks dates as counts of ticks: writing them as text, reading them back, moving them by seconds
// and splitting spans. Expected dates are built from their parts, so parsing is checked without
// relying on itself. A second has ten million ticks, which makes this constant 10000.
constexpr std::int64_t kMs = TimeSpan::kTicksPerSecond / 1000;

TEST(DateTime, FormatsTheSavedForm) {
  EXPECT_EQ(DateTime::FromParts(2019, 3, 7, 18, 5, 9).ToString(), "2019-03-07 18:05:09");
  EXPECT_EQ(DateTime::FromUnixMillis(0).ToString(), "1970-01-01 00:00:00");
  EXPECT_EQ(DateTime::FromUnixMillis(0).ticks, 621355968000000000LL);
  EXPECT_EQ(DateTime{DateTime::kMinTicks}.ToString(), "0001-01-01 00:00:00");
  // The last tick lies just short of the next second, so this also shows that the text drops
  // fractions instead of rounding up.
  EXPECT_EQ(DateTime{DateTime::kMaxTicks}.ToString(), "9999-12-31 23:59:59");
}

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
};

// FromParts is given whole seconds only, so a fraction is added as ticks: half a second is 500 *
// kMs, or 5000000.
DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t extraTicks = 0) {
  DateTime t = DateTime::FromParts(y, mo, d, h, mi, s);
  t.ticks += extraTicks;
  return t;
}

TEST(DateTime, ParsesTheOrdinaryForms) {
  const DateTime evening = At(2026, 6, 1, 19, 55, 0);
  // Digits beyond the seventh are cut, not rounded: .123456789 gives 1234567 ticks, where rounding
  // would give 1234568. On the 12-hour clock 12 AM is hour 0 and 12 PM stays hour 12.
  for (const ParseCase& c : {
           ParseCase{"2019-03-07 18:05:09", At(2019, 3, 7, 18, 5, 9)},
           ParseCase{"2019/3/7 18:05:09", At(2019, 3, 7, 18, 5, 9)},
           ParseCase{"2019.03.07 8:05", At(2019, 3, 7, 8, 5, 0)},
           ParseCase{"2019-03-07", At(2019, 3, 7, 0, 0, 0)},
           ParseCase{"  2019-03-07 18:05:09  ", At(2019, 3, 7, 18, 5, 9)},
           // ISO, with and without 'T', fractions kept to the tick, a trailing Z
           ParseCase{"2026-06-01T19:55:00", evening},
           ParseCase{"2026-06-01T19:55:00Z", evening},
           ParseCase{"2026-06-01 19:55:00Z", evening},
           ParseCase{"2026-06-01T19:55:00.250", At(2026, 6, 1, 19, 55, 0, 250 * kMs)},
           ParseCase{"2026-06-01 19:55:00,5", At(2026, 6, 1, 19, 55, 0, 500 * kMs)},
           ParseCase{"2026-06-01T19:55:00.1234567Z", At(2026, 6, 1, 19, 55, 0, 1234567)},
           ParseCase{"2026-06-01T19:55:00.123456789", At(2026, 6, 1, 19, 55, 0, 1234567)},
           // the 12-hour clock
           ParseCase{"2026-06-01 7:55:00 PM", evening},
           ParseCase{"2026-06-01 07:55 pm", evening},
           ParseCase{"2026-06-01 7:55:00.5 PM", At(2026, 6, 1, 19, 55, 0, 500 * kMs)},
           ParseCase{"2026-06-01 7:55:00PM", evening},
           ParseCase{"2026-06-01 12:00:00 AM", At(2026, 6, 1, 0, 0, 0)},
           ParseCase{"2026-06-01 12:30:00 PM", At(2026, 6, 1, 12, 30, 0)},
           ParseCase{"2026-06-01 11:59:59 PM", At(2026, 6, 1, 23, 59, 59)},
           ParseCase{"2026-06-01 1:00:00 am", At(2026, 6, 1, 1, 0, 0)},
       }) {
    EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
  }
}

TEST(DateTime, RefusesWhatIsNoDate) {
  // Many of these are one step from a valid form: a T with no time after it, a dot with no digits,
  // mixed separators, hour 0 or 13 beside AM or PM, and a year before the first.
  for (const char* bad : {"", "yesterday", "2019-13-01 00:00:00", "2019-02-30", "2019-03-07 25:00",
                          "2019-03-07T", "2019-03-07 18:05:09.", "2019-03-07 18:05:09 +02:00",
                          "2019-03-07 0:30 AM", "2019-03-07 13:00 PM", "2019-03-07 10:00 Apple",
                          "2019-03/07", "0000-01-01", "2019-03-07 18:05:09 PM AM"}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
}

TEST(DateTime, TheSavedFormReadsBackAsTheSameDate) {
  const DateTime t = At(2026, 6, 1, 19, 55, 7);
  // The date has whole seconds on purpose, since the saved form would lose a fraction.
  EXPECT_EQ(DateTime::Parse(t.ToString()), t);
}

TEST(DateTime, AddSecondsMovesWithinTheCalendar) {
  const DateTime start = At(2026, 1, 1, 12, 0, 0);
  EXPECT_EQ(start.AddSeconds(90.5).ToString(), "2026-01-01 12:01:30");
  // 90.5 seconds are 905000000 ticks. Comparing ticks catches a lost half second, which the text
  // above cannot show.
  EXPECT_EQ(start.AddSeconds(90.5).ticks - start.ticks, 905 * TimeSpan::kTicksPerSecond / 10);
  EXPECT_EQ(start.AddSeconds(-86400).ToString(), "2025-12-31 12:00:00");
  EXPECT_EQ(DateTime{DateTime::kMaxTicks}.AddSeconds(-1).ToString(), "9999-12-31 23:59:58");
  EXPECT_EQ(At(1, 1, 1, 0, 0, 1).AddSeconds(-1).ticks, DateTime::kMinTicks);
}

TEST(DateTime, AddSecondsRefusesOffsetsOutOfTheCalendar) {
  const DateTime start = At(2026, 1, 1, 12, 0, 0);
  // The values fail in different ways. 3e11 seconds is about 9500 years, which fits in 64-bit
  // ticks but passes the year 9999. 9e11 seconds fits as an offset, yet overflows once the ticks
  // of 2026 are added. 1e300 and the infinity fit no integer, and a NaN compares false with every
  // limit.
  for (double bad : {9e11, -9e11, 1e300, -1e300, 3e11, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    try {
      DateTime moved = start.AddSeconds(bad);
      ADD_FAILURE() << bad << " gave " << moved.ToString();
    } catch (const std::out_of_range& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("cannot move the date 2026-01-01 12:00:00 by"), std::string::npos)
          << message;
    }
  }
  EXPECT_THROW(DateTime{DateTime::kMaxTicks}.AddSeconds(1), std::out_of_range);
  // 1e-7 seconds is exactly one tick, the smallest step below the first date.
  EXPECT_THROW(DateTime{DateTime::kMinTicks}.AddSeconds(-1e-7), std::out_of_range);
}

TEST(DateTime, AManualClockKeepsItsTimeWhenAMoveIsRefused) {
  engine::ManualClock clock;
  const DateTime before = clock.Now();
  EXPECT_THROW(clock.Advance(1e300), std::out_of_range);
  EXPECT_EQ(clock.Now(), before);
}

TEST(TimeSpan, SplitsIntoDaysHoursAndMinutes) {
  // 26 hours and 5 minutes split into 1 day, 2 hours and 5 minutes: each part is what the larger
  // one leaves, not a total.
  TimeSpan span{(26 * 3600 + 5 * 60) * TimeSpan::kTicksPerSecond};
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 5);
}

}  // namespace

// A local date and time as a tick count (100-nanosecond units since 0001-01-01 00:00:00), the
// representation the saved offline time and the table files' dates are measured in.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
  std::int64_t ticks = 0;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;
  std::int64_t Days() const { return ticks / kTicksPerDay; }
  int Hours() const { return static_cast<int>((ticks / (kTicksPerSecond * 3600)) % 24); }
  int Minutes() const { return static_cast<int>((ticks / (kTicksPerSecond * 60)) % 60); }
  int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
};

struct DateTime {
  std::int64_t ticks = 0;

  static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
  // The calendar a date lives in: 0001-01-01 00:00:00 up to the last tick of 9999-12-31.
  static constexpr std::int64_t kMinTicks = 0;
  static constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  static DateTime FromUnixMillis(std::int64_t ms) { return {kUnixEpochTicks + ms * 10000}; }
  // Parses the ordinary date-and-time texts, whoever wrote them: a date "yyyy-MM-dd" (or with
  // '/' or '.', one- or two-digit month and day), alone or followed by a blank or 'T' and a
  // time "H:mm" or "H:mm:ss", the seconds with a fraction ('.' or ','; kept to the tick), on
  // the 24-hour clock or the 12-hour one with "AM"/"PM" (any case), and an optional trailing
  // 'Z'. The game's dates carry no time zone, so a 'Z' time is taken as the reading it shows.
  // Anything else, or a date that does not exist, gives nothing.
  static std::optional<DateTime> Parse(std::string_view text);

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;
  void Split(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
  DateTime TruncatedToSecond() const { return {ticks - ticks % TimeSpan::kTicksPerSecond}; }
  // This date moved by `s` seconds (to the nearest tick). An offset that is not a number, or
  // that would take the date out of years 1 to 9999, throws std::out_of_range with a message
  // naming the date and the offset; the date itself is never wrapped or clamped.
  DateTime AddSeconds(double s) const;
  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
};

// The source of the real date. The game never reads the system clock itself: the desktop plugs
// in SystemClock, tests and scenarios a ManualClock they set and advance.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now = DateTime::FromParts(2026, 1, 1, 12, 0, 0)) : now_(now) {}
  DateTime Now() override { return now_; }
  void Set(DateTime t) { now_ = t; }
  // Throws std::out_of_range (and keeps the time) where AddSeconds does.
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace engine

// Civil-date arithmetic (days from civil, after H. Hinnant) and the date texts.
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;  // days since 1970-01-01
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  std::int64_t days = DaysFromCivil(year, month, day);
  std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return {kUnixEpochTicks + secs * TimeSpan::kTicksPerSecond};
}

void DateTime::Split(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  std::int64_t t = ticks - kUnixEpochTicks;
  std::int64_t secs = t >= 0 ? t / TimeSpan::kTicksPerSecond
                             : -((-t + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond);
  std::int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  std::int64_t rem = secs - days * 86400;
  CivilFromDays(days, year, month, day);
  hour = static_cast<int>(rem / 3600);
  minute = static_cast<int>(rem / 60 % 60);
  second = static_cast<int>(rem % 60);
}

std::string DateTime::ToString() const {
  int y, mo, d, h, mi, s;
  Split(y, mo, d, h, mi, s);
  // Room for every field at its widest ("-2147483648"), so no text is ever cut: a date outside
  // the calendar's years still prints as what it is.
  char buf[6 * 11 + 5 + 1];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return buf;
}

DateTime DateTime::AddSeconds(double s) const {
  // The longest move that can stay inside the calendar; checked before any conversion, so the
  // tick arithmetic below can neither overflow nor round a huge offset into a wrapped date.
  constexpr double kMaxSeconds =
      static_cast<double>(kMaxTicks - kMinTicks) / TimeSpan::kTicksPerSecond;
  auto refuse = [&](const char* why) {
    char offset[40];
    std::snprintf(offset, sizeof offset, "%g", s);
    throw std::out_of_range("cannot move the date " + ToString() + " by " + offset +
                            " seconds: " + why);
  };
  if (std::isnan(s)) refuse("that is not a number");
  if (!(std::abs(s) <= kMaxSeconds) || ticks < kMinTicks || ticks > kMaxTicks) {
    refuse("dates run from 0001-01-01 to 9999-12-31");
  }
  const std::int64_t moved = ticks + std::llround(s * TimeSpan::kTicksPerSecond);
  if (moved < kMinTicks || moved > kMaxTicks) refuse("dates run from 0001-01-01 to 9999-12-31");
  return {moved};
}

namespace {

// Reads a date text from left to right.
class DateText {
 public:
  explicit DateText(std::string_view text) : text_(text) {}

  bool AtEnd() const { return i_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[i_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // A letter in either case.
  bool TakeLetter(char upper) {
    const char c = Peek();
    if (c != upper && c != upper - 'A' + 'a') return false;
    ++i_;
    return true;
  }
  void SkipBlanks() {
    while (Peek() == ' ' || Peek() == '\t') ++i_;
  }
  // One to `maxDigits` decimal digits.
  bool Number(int maxDigits, int& out) {
    out = 0;
    int digits = 0;
    while (digits < maxDigits && IsDigit(Peek())) {
      out = out * 10 + (text_[i_++] - '0');
      ++digits;
    }
    return digits > 0;
  }
  // The digits of a fraction of a second, as ticks: the first seven count, the rest are
  // finer than a tick.
  bool Fraction(std::int64_t& ticks) {
    ticks = 0;
    int digits = 0;
    for (; IsDigit(Peek()); ++i_, ++digits) {
      if (digits < 7) ticks = ticks * 10 + (text_[i_] - '0');
    }
    for (int d = digits; d < 7; ++d) ticks *= 10;
    return digits > 0;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view text_;
  std::size_t i_ = 0;
};

// "AM" or "PM" (any case): 0 for AM, 12 for PM; -1 when neither is there.
int Meridiem(DateText& in) {
  if (in.TakeLetter('A')) return in.TakeLetter('M') ? 0 : -2;
  if (in.TakeLetter('P')) return in.TakeLetter('M') ? 12 : -2;
  return -1;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateText in(text);
  in.SkipBlanks();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::int64_t fraction = 0;
  if (!in.Number(4, y)) return std::nullopt;
  const char sep = in.Peek();
  if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
  in.Take(sep);
  if (!in.Number(2, mo) || !in.Take(sep) || !in.Number(2, d)) return std::nullopt;

  const bool isoTime = in.TakeLetter('T');
  if (!isoTime) in.SkipBlanks();
  const bool hasTime = isoTime || (!in.AtEnd() && in.Peek() != 'Z' && in.Peek() != 'z');
  if (hasTime) {
    if (!in.Number(2, h) || !in.Take(':') || !in.Number(2, mi)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Number(2, s)) return std::nullopt;
      if ((in.Take('.') || in.Take(',')) && !in.Fraction(fraction)) return std::nullopt;
    }
    in.SkipBlanks();
    const int meridiem = Meridiem(in);
    if (meridiem == -2) return std::nullopt;
    if (meridiem >= 0) {
      // The 12-hour clock: 12 AM is midnight, 12 PM noon.
      if (h < 1 || h > 12) return std::nullopt;
      h = h % 12 + meridiem;
    }
  }
  in.TakeLetter('Z');
  in.SkipBlanks();
  if (!in.AtEnd()) return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      s > 59) {
    return std::nullopt;
  }
  DateTime t = FromParts(y, mo, d, h, mi, s);
  t.ticks += fraction;
  return t;
}

DateTime SystemClock::Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  auto frac = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  DateTime t = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec);
  t.ticks += frac * 10;
  return t;
}

}  // namespace engine

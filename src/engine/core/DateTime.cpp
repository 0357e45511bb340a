// Civil-date arithmetic (days from civil, after H. Hinnant) and the date texts.
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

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
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // A small hand parser: numbers separated by the usual date and time separators.
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto number = [&](int maxDigits, int& out) {
    std::size_t start = i;
    out = 0;
    while (i < text.size() && i - start < static_cast<std::size_t>(maxDigits) && text[i] >= '0' &&
           text[i] <= '9') {
      out = out * 10 + (text[i] - '0');
      ++i;
    }
    return i > start;
  };
  skipSpaces();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!number(4, y) || i >= text.size()) return std::nullopt;
  char sep = text[i];
  if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
  ++i;
  if (!number(2, mo) || i >= text.size() || text[i] != sep) return std::nullopt;
  ++i;
  if (!number(2, d)) return std::nullopt;
  if (i < text.size() && (text[i] == ' ' || text[i] == 'T')) {
    ++i;
    skipSpaces();
    if (i < text.size()) {
      if (!number(2, h) || i >= text.size() || text[i] != ':') return std::nullopt;
      ++i;
      if (!number(2, mi)) return std::nullopt;
      if (i < text.size() && text[i] == ':') {
        ++i;
        if (!number(2, s)) return std::nullopt;
        if (i < text.size() && text[i] == '.') {
          ++i;
          int frac = 0;
          if (!number(7, frac)) return std::nullopt;
        }
      }
    }
  }
  skipSpaces();
  if (i != text.size()) return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      s > 59) {
    return std::nullopt;
  }
  return FromParts(y, mo, d, h, mi, s);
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

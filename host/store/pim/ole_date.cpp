#include "host/store/pim/ole_date.h"

#include <cmath>

namespace host {

namespace {

// Far enough outside the range that rounding cannot matter, near enough that
// the arithmetic below stays exact.
constexpr double kOleDateLimit = 3'000'000.0;
constexpr int64_t kSecondsPerDay = 86400;

int64_t CivilDayNumber(const CivilTime& civil) {
  CivilTime midnight = civil;
  midnight.hour = midnight.minute = midnight.second = 0;
  return CivilToUnixSeconds(midnight) / kSecondsPerDay + kOleDateUnixEpochDays;
}

}  // namespace

std::optional<CivilTime> OleDateToCivil(double date) {
  if (!std::isfinite(date) || std::fabs(date) > kOleDateLimit) return std::nullopt;
  const double whole = std::trunc(date);
  int64_t day = static_cast<int64_t>(whole);
  int64_t seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
  if (seconds == kSecondsPerDay) {  // rounded up to the next midnight
    seconds = 0;
    ++day;
  }
  const CivilTime civil = UnixSecondsToCivil((day - kOleDateUnixEpochDays) * kSecondsPerDay + seconds);
  if (civil.year < kOleDateFirstYear || civil.year > kOleDateLastYear) return std::nullopt;
  return civil;
}

double CivilToOleDate(const CivilTime& civil) {
  const double day = static_cast<double>(CivilDayNumber(civil));
  const double fraction = (civil.hour * 3600 + civil.minute * 60 + civil.second) / static_cast<double>(kSecondsPerDay);
  return day >= 0 ? day + fraction : day - fraction;
}

int OleDateDayOfWeek(const CivilTime& civil) {
  // Day 0, 30 December 1899, was a Saturday.
  const int64_t weekday = (CivilDayNumber(civil) + 6) % 7;
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace host

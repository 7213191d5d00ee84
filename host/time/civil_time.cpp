/*
 * Converts between file-time ticks counted from 1601, Unix seconds or milliseconds, and calendar
 * fields read as UTC. The calendar conversions are plain arithmetic over std::chrono days, while
 * zone lookups go to ICU through OpenZone, which keeps one zone in static storage between calls.
 * ParseIsoTime yields range-checked fields that CivilToUnixSeconds can take. The conversions leave
 * CivilTime's millisecond field out, so callers carry fractions themselves.
 */
#include "host/time/civil_time.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace host {

int64_t CivilToUnixSeconds(const CivilTime& c) {
  using namespace std::chrono;
  const sys_days days{year{c.year} / month{static_cast<unsigned>(c.month)} / day{static_cast<unsigned>(c.day)}};
  return days.time_since_epoch().count() * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

CivilTime UnixSecondsToCivil(int64_t seconds) {
  using namespace std::chrono;
  int64_t dayCount = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so times before 1970 leave a negative remainder and must borrow a
  // day. For -1, day 0 and rest -1 become day -1 and rest 86399: 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --dayCount;
  }
  const year_month_day ymd{sys_days{days{dayCount}}};
  CivilTime c;
  c.year = static_cast<int>(ymd.year());
  c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest % 3600 / 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

FileTime UnixMillisecondsToFileTime(int64_t ms) {
  return FileTime{static_cast<uint64_t>((ms + kFileTimeUnixEpochSeconds * 1000) * 10'000)};
}

std::optional<FileTime> DeviceTimeOfUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kFirst = -kFileTimeUnixEpochSeconds * 1000;
  static const int64_t kAfterLast = CivilToUnixSeconds(CivilTime{kLastDeviceYear + 1, 1, 1}) * 1000;
  // Checked before converting, as a far-off value would overflow the multiplication by 10,000. The
  // upper bound, the first moment of year 30828, is itself refused.
  if (milliseconds < kFirst || milliseconds >= kAfterLast) return std::nullopt;
  return UnixMillisecondsToFileTime(milliseconds);
}

int64_t FileTimeToUnixMilliseconds(const FileTime& time) {
  return static_cast<int64_t>(time.ticks / 10'000) - kFileTimeUnixEpochSeconds * 1000;
}

namespace {

std::unique_ptr<icu::TimeZone> CreateZone(const std::string& zone) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
  // ICU answers an unrecognised name with its unknown zone, which acts as GMT, so without this
  // comparison a misspelt name would pass for UTC.
  if (!tz || *tz == icu::TimeZone::getUnknown()) return nullptr;
  return tz;
}

// Searches convert a time per item, always in the device's one zone: the
// last zone opened is kept, as creating an ICU zone costs far more than the
// conversion. Nothing when the name is not a known zone.
const icu::TimeZone* OpenZone(const std::string& zone) {
  static std::string lastName;
  static std::unique_ptr<icu::TimeZone> last;
  // A different name destroys the zone held here, so callers must not keep the returned pointer
  // past the next call.
  if (!last || lastName != zone) {
    last = CreateZone(zone);
    lastName = last ? zone : std::string();
  }
  return last.get();
}

}  // namespace

bool IsKnownZone(const std::string& zone) { return OpenZone(zone) != nullptr; }

std::optional<int64_t> ZoneOffsetAtUtc(const std::string& zone, int64_t utcMs) {
  auto tz = OpenZone(zone);
  if (!tz) return std::nullopt;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  tz->getOffset(static_cast<UDate>(utcMs), false, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<int64_t>(raw) + dst;
}

std::optional<int64_t> ZoneOffsetAtLocal(const std::string& zone, int64_t localMs) {
  auto tz = OpenZone(zone);
  if (!tz) return std::nullopt;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // True makes ICU read the value as wall-clock time. For Berlin at 01:30 on 2024-03-31 this gives
  // 3600000, still winter; the same number taken as a UTC instant gives 7200000.
  tz->getOffset(static_cast<UDate>(localMs), true, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<int64_t>(raw) + dst;
}

std::optional<CivilTime> ParseIsoTime(const std::string& text, bool allowDateOnly, bool* hadZ) {
  CivilTime c;
  if (hadZ) *hadZ = false;
  int consumed = 0;
  // The count of 10 refuses short fields such as "2024-1-5", which stops at 8, and guarantees that
  // substr(10) stays within the text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &c.year, &c.month, &c.day, &consumed) != 3 || consumed != 10)
    return std::nullopt;
  std::string rest = text.substr(10);
  if (rest.empty()) {
    if (!allowDateOnly) return std::nullopt;
  } else {
    int n = 0;
    if (std::sscanf(rest.c_str(), "T%2d:%2d%n", &c.hour, &c.minute, &n) != 2 || n != 6) return std::nullopt;
    rest = rest.substr(6);
    if (rest.size() >= 3 && rest[0] == ':') {
      int s = 0;
      if (std::sscanf(rest.c_str(), ":%2d%n", &c.second, &s) != 1 || s != 3) return std::nullopt;
      rest = rest.substr(3);
    }
    if (rest == "Z" && hadZ) {
      *hadZ = true;
      rest.clear();
    }
    if (!rest.empty()) return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day ymd{year{c.year}, month{static_cast<unsigned>(c.month)}, day{static_cast<unsigned>(c.day)}};
  // The sign checks matter because %2d also reads "-5" as a two-character field.
  if (!ymd.ok() || c.hour > 23 || c.minute > 59 || c.second > 59 || c.hour < 0 || c.minute < 0 || c.second < 0)
    return std::nullopt;
  return c;
}

}  // namespace host

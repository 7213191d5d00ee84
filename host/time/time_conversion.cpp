/*
 * Turns UTC file times into the device zone's local file times, and file times into calendar
 * fields, using the host's civil-time functions. Both functions refuse ticks above the signed
 * 64-bit maximum and leave their output untouched when they return false. FileTimeToSystemTime
 * applies no zone, so local fields need FileTimeToLocalFileTime first.
 */
#include "platform/time_conversion.h"

#include "host/device/device.h"
#include "host/time/civil_time.h"

namespace platform {

namespace {

std::string DeviceZone() {
  return host::HasCurrentDevice() ? host::CurrentDevice().settings.timeZone : std::string("UTC");
}

// Year 30827 is the platform's upper bound for calendar fields.
constexpr uint64_t kMaxFileTimeTicks = 0x7FFFFFFFFFFFFFFFull;

}  // namespace

bool FileTimeToLocalFileTime(const FileTime& utc, FileTime& local) {
  if (utc.ticks > kMaxFileTimeTicks) return false;
  const int64_t utcMs = host::FileTimeToUnixMilliseconds(utc);
  auto offset = host::ZoneOffsetAtUtc(DeviceZone(), utcMs);
  // An unknown zone is no failure: local time then equals UTC.
  if (!offset) offset = 0;
  const int64_t localMs = utcMs + *offset;
  // A local time outside the file times (near either end, the offset can
  // take it there) has no file time.
  constexpr int64_t kFirstMs = -host::kFileTimeUnixEpochSeconds * 1000;
  constexpr int64_t kLastMs = static_cast<int64_t>(kMaxFileTimeTicks / 10'000) + kFirstMs;
  if (localMs < kFirstMs || localMs > kLastMs) return false;
  local = host::UnixMillisecondsToFileTime(localMs);
  return true;
}

bool FileTimeToSystemTime(const FileTime& time, SystemTime& fields) {
  if (time.ticks > kMaxFileTimeTicks) return false;
  const int64_t ms = host::FileTimeToUnixMilliseconds(time);
  int64_t seconds = ms / 1000;
  int64_t milliseconds = ms % 1000;
  // Before 1970 the remainder can be negative: -1 ms becomes second -1 and 999 ms.
  if (milliseconds < 0) {
    milliseconds += 1000;
    --seconds;
  }
  const host::CivilTime c = host::UnixSecondsToCivil(seconds);
  // Still needed after the tick check, as the largest accepted tick count falls within year 30828.
  if (c.year > 30827) return false;
  fields.year = static_cast<uint16_t>(c.year);
  fields.month = static_cast<uint16_t>(c.month);
  fields.day = static_cast<uint16_t>(c.day);
  fields.hour = static_cast<uint16_t>(c.hour);
  fields.minute = static_cast<uint16_t>(c.minute);
  fields.second = static_cast<uint16_t>(c.second);
  fields.milliseconds = static_cast<uint16_t>(milliseconds);
  // 1601-01-01 was a Monday.
  const int64_t days = static_cast<int64_t>(time.ticks / (host::kTicksPerSecond * 86400));
  // Sunday is 0, hence the added 1. For 1970-01-01, 134774 days give 134775 % 7 = 4, a Thursday.
  fields.dayOfWeek = static_cast<uint16_t>((days + 1) % 7);
  return true;
}

}  // namespace platform

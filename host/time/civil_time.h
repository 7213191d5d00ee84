#pragma once
// Calendar arithmetic and time zones for the host: conversions between file
// times, Unix seconds and calendar fields, and between UTC and the local time
// of an IANA zone (ICU's zone data).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/time.h"

namespace host {

// Seconds between 1601-01-01 and 1970-01-01.
inline constexpr int64_t kFileTimeUnixEpochSeconds = 11644473600;
inline constexpr int64_t kTicksPerSecond = 10'000'000;

struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Seconds since the Unix epoch of a calendar time read as UTC.
int64_t CivilToUnixSeconds(const CivilTime& civil);
CivilTime UnixSecondsToCivil(int64_t seconds);

// The file time of a Unix time; `milliseconds` must lie in the years 1601
// to 30827 (DeviceTimeOfUnixMilliseconds checks a time from outside).
FileTime UnixMillisecondsToFileTime(int64_t milliseconds);
int64_t FileTimeToUnixMilliseconds(const FileTime& time);

// The last year the device's calendar fields can show.
inline constexpr int kLastDeviceYear = 30827;

// A Unix time as a file time the device can hold: from 1601-01-01 to the
// end of kLastDeviceYear, UTC. Nothing for a time outside (however far).
std::optional<FileTime> DeviceTimeOfUnixMilliseconds(int64_t milliseconds);

// Offset of `zone` from UTC, in milliseconds, at a UTC instant (`utcMs`) or
// at a local wall-clock time (`localMs`, the Unix milliseconds of the local
// fields read as UTC). Nothing when the zone is unknown.
std::optional<int64_t> ZoneOffsetAtUtc(const std::string& zone, int64_t utcMs);
std::optional<int64_t> ZoneOffsetAtLocal(const std::string& zone, int64_t localMs);

bool IsKnownZone(const std::string& zone);

// "YYYY-MM-DDTHH:MM:SS" (seconds optional, a trailing "Z" allowed when
// `allowZ`), or "YYYY-MM-DD" when `allowDateOnly`. Nothing when malformed.
std::optional<CivilTime> ParseIsoTime(const std::string& text, bool allowDateOnly, bool* hadZ);

}  // namespace host

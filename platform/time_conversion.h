#pragma once
// Time conversions of the platform (FileTimeToLocalFileTime,
// FileTimeToSystemTime), in the device's time zone.

#include "platform/time.h"

namespace platform {

// UTC file time to the device's local file time, with the daylight-saving
// rule in force at that instant. False when the time is out of range.
bool FileTimeToLocalFileTime(const FileTime& utc, FileTime& local);

// File time to calendar fields (no zone conversion). False when out of range.
bool FileTimeToSystemTime(const FileTime& time, SystemTime& fields);

}  // namespace platform

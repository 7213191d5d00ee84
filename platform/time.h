#pragma once
// Calendar and file times as the platform hands them out.

#include <cstdint>

// Calendar fields of one instant (the platform's SYSTEMTIME).
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t dayOfWeek = 0;  // 0 = Sunday
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16);

// 100-nanosecond intervals since 1 January 1601 (the platform's FILETIME).
struct FileTime {
  uint64_t ticks = 0;
};

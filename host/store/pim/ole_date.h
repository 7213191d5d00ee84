#pragma once
// OLE Automation dates (DATE) and calendar fields.
//
// A DATE counts days since 30 December 1899; its fraction is the time of day.
// Before that day the whole part counts back and the fraction still counts
// forward from midnight: -1.25 is 29 December 1899, 06:00.

#include <cstdint>
#include <optional>

#include "host/time/civil_time.h"

namespace host {

// Day 0 of DATE is 25569 days before 1 January 1970.
inline constexpr int64_t kOleDateUnixEpochDays = 25569;
// The range of convertible dates: 1 January 100 to 31 December 9999.
inline constexpr int kOleDateFirstYear = 100;
inline constexpr int kOleDateLastYear = 9999;

// The calendar time of `date` to the nearest second; nothing when it is not a
// number or lies outside the range.
std::optional<CivilTime> OleDateToCivil(double date);

// The DATE of a calendar time (its milliseconds are ignored).
double CivilToOleDate(const CivilTime& civil);

// Day of the week of a calendar day, 0 = Sunday.
int OleDateDayOfWeek(const CivilTime& civil);

}  // namespace host

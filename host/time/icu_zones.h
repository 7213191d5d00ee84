#pragma once
// The zone data behind the host's time zones: ICU's zones, asked by name.
// The programs reach these through a module loaded on first use (see
// zone_module.h), so that a search that converts no time never loads ICU's
// calendar library; every other program and test links them in directly.

#include <cstdint>
#include <optional>
#include <string>

namespace host::icu_zones {

// Whether ICU knows `zone` (an IANA name, a link, or a custom "GMT+hh:mm").
bool IsKnown(const std::string& zone);

// Offset of `zone` from UTC in milliseconds at `ms`: a UTC instant, or with
// `local` the Unix milliseconds of local wall-clock fields read as UTC.
// Nothing when the zone is unknown.
std::optional<int64_t> Offset(const std::string& zone, int64_t ms, bool local);

}  // namespace host::icu_zones

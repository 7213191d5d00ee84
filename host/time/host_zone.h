#pragma once
// The time zone of the host's clock, as the name of a zone the device knows.

#include <filesystem>
#include <string>

namespace host {

struct HostZone {
  std::string zone = "UTC";  // a zone IsKnownZone accepts
  std::string note;          // when the host names no zone the device knows: that, in one line
};

// The zone `tz` (the value of TZ, or null when TZ is not set) names, else,
// when TZ is not set, the zone `localtime` (/etc/localtime) links to. A name
// is taken as given ("Europe/Berlin", ":Europe/Berlin") or as the part of a
// path after its "zoneinfo/" folder; a name is only ever looked up among the
// zone database's names, never opened. An empty TZ is UTC, as for the C
// library. UTC, with a note, when neither names a zone the device knows.
HostZone HostTimeZone(const char* tz, const std::filesystem::path& localtime);

}  // namespace host

#pragma once
// The zones the times of one iCalendar calendar name by their TZID: the
// zone the calendar's VTIMEZONE of that TZID describes, else the zone
// database's zone of that name. A TZID is only ever looked up among the
// names of those two, never taken for a path.
//
// A VTIMEZONE is used only when the changes of offset it describes are
// few enough to expand in time and memory in proportion to its text (a
// zone's rules repeat yearly); one that is not is named and the zone
// database's zone of its name, if any, is used instead.

#include <libical/ical.h>
#include <unicode/uversion.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace host {

class IcalZones {
 public:
  IcalZones();
  ~IcalZones();
  IcalZones(const IcalZones&) = delete;
  IcalZones& operator=(const IcalZones&) = delete;

  // Takes a parsed VTIMEZONE, which it then owns, and the size of its
  // text. The first one of a TZID counts.
  void Describe(icalcomponent* vtimezone, std::size_t textSize);

  // The offset from UTC, in seconds, of the wall-clock time `local` in the
  // zone `tzid`; nothing when no zone of that name is known. The first
  // time a TZID is asked for, `note` says what is used instead of what the
  // file names, when that is not its VTIMEZONE or the database's zone.
  std::optional<int> OffsetAtLocal(const std::string& tzid, const icaltimetype& local, std::string& note);

 private:
  struct Zone;
  Zone& Resolved(const std::string& tzid, std::string& note);
  // The libical zone of a used VTIMEZONE to convert a time of `year` by.
  static icaltimezone* DescribedFor(Zone& zone, int year);

  std::unordered_map<std::string, std::unique_ptr<Zone>> zones_;
};

}  // namespace host

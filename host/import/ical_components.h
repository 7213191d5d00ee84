#pragma once
// The calendars of an iCalendar file and their components, found by their
// BEGIN and END lines before any of them is parsed: each component with the
// line it begins on and its text, and each one that ends before its END
// with what is missing. A file cut short keeps its complete components.

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct IcalComponentText {
  std::string kind;       // "VEVENT", "VTODO", "VTIMEZONE", ..., upper case
  int line = 0;           // of its BEGIN line, from 1
  std::string_view text;  // from its BEGIN line to its END line, as in the file
  std::string fault;      // why it cannot be read ("no END:VEVENT ..."); empty when whole
};

struct IcalCalendarText {
  int line = 0;                               // of its BEGIN:VCALENDAR line
  std::vector<IcalComponentText> components;  // in the file's order
  std::string missingEnd;                     // empty when it ends with END:VCALENDAR
};

// The calendars of `bytes`; none when it holds no BEGIN:VCALENDAR line (not
// an iCalendar file). A byte order mark at the start is passed over.
std::vector<IcalCalendarText> SplitCalendars(std::string_view bytes);

}  // namespace host

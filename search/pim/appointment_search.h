#pragma once
// The appointment search: appointments of the Calendar folder whose subject,
// location, categories (or, when chosen, notes) hold the query, optionally
// starting before or after a chosen day.

#include <cstdint>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "platform/time.h"

struct AppointmentResult {
  FixedText<30> subject;     // as stored, cut
  FixedText<30> location;    // as stored, cut
  FixedText<50> when;        // FormatAppointmentWhen of start and end; empty when a date cannot be read
  FixedText<30> categories;  // as stored, cut
  FixedText<120> detail;     // composed by the search run
  int32_t position = 0;      // 1-based position in the Calendar folder during the search
};

using AppointmentResults = ResultTable<AppointmentResult, 100>;

// Fills `results`. `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off it is folded to upper case in place.
void SearchAppointments(AppointmentResults& results, const SearchOptions& options, bool matchCase, char16_t* query);

// Overwrites `when` with start and end: month/day/year, one blank,
// hour:minute (minute in two digits), "  to  ", the end's date, two blanks,
// its time. 12/5/2007 9:05  to  12/5/2007  10:30.
void FormatAppointmentWhen(const SystemTime& start, const SystemTime& end, FixedText<50>& when);

#pragma once
// The call-log search (the edition with phone kinds only): calls of the
// chosen directions whose caller name or number holds the query.

#include <cstdint>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "platform/time.h"

struct CallResult {
  FixedText<100> name;    // the caller's name as the log gives it, at most 19 units; empty without one
  FixedText<20> number;   // the call's number as the log gives it, at most 19 units
  FixedText<40> when;     // FormatCallWhen of the local start and end
  FixedText<2> nameType;  // the one-letter mark of the number used; empty without one
  FixedText<100> label;   // composed by the search run
  int32_t direction = 0;  // the call's direction (IOM_MISSED, IOM_INCOMING, IOM_OUTGOING)
  FileTime start;         // UTC
  FileTime end;           // UTC
};

inline constexpr int32_t kCallResultCapacity = 100;

using CallResults = ResultTable<CallResult, kCallResultCapacity>;

// Fills `results`. `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off it is folded to upper case in place.
void SearchCallLog(CallResults& results, const SearchOptions& options, bool matchCase, char16_t* query);

// Overwrites `when` with month "/" day " " hour ":" minute ":" second, " to ",
// and the end in the same form, numbers without leading zeros:
// 5/3 23:59:50 to 5/4 0:0:10.
void FormatCallWhen(const SystemTime& start, const SystemTime& end, FixedText<40>& when);

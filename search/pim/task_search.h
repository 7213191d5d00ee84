#pragma once
// The task search: tasks of the Tasks folder whose subject (or, when chosen,
// notes) holds the query.

#include <cstdint>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "platform/time.h"

struct TaskResult {
  FixedText<50> subject;  // as stored, cut
  FixedText<50> dates;    // FormatTaskDates of start and due date; empty when neither is set
  FixedText<60> label;    // composed by the search run
  int32_t position = 0;   // 1-based position in the Tasks folder during the search
};

using TaskResults = ResultTable<TaskResult, 100>;

// Fills `results`. `query` is the searcher's own buffer of 30 units holding
// 1 to 29; with Match Case off it is folded to upper case in place.
void SearchTasks(TaskResults& results, const SearchOptions& options, bool matchCase, char16_t* query);

// Overwrites `dates` with "StartDate:" month/day/year when the start date is
// set, two blanks when both are, and "DueDate:" month/day/year when the due
// date is set. A date whose calendar day is 1 January 4501 is not set.
void FormatTaskDates(const SystemTime& startDate, const SystemTime& dueDate, FixedText<50>& dates);

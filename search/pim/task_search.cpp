#include "search/pim/task_search.h"

#include <cstdio>

#include "core/options.h"
#include "search/pim/pim_connection.h"
#include "search/pim/property_match.h"

namespace {

// The calendar day the store gives a date that is not set (DATE 949998.0).
constexpr SystemTime kNoDateDay{4501, 1, 0, 1, 0, 0, 0, 0};

bool IsSet(const SystemTime& date) {
  return !(date.year == kNoDateDay.year && date.month == kNoDateDay.month && date.day == kNoDateDay.day);
}

// Two full dates fit the field: "StartDate:12/31/2024" takes 20 units, the blanks 2 and
// "DueDate:12/31/2024" 18, which makes 40.
void AppendDate(FixedText<50>& text, const char* label, const SystemTime& date) {
  char formatted[40];
  std::snprintf(formatted, sizeof formatted, "%s%u/%u/%u", label, date.month, date.day, date.year);
  text.Append(AsciiToUtf16(formatted));
}

// A date that cannot be read or converted counts as not set.
SystemTime DateOrNotSet(const ReadDate<platform::PimTask>& date) {
  SystemTime fields;
  return date.Fields(fields) ? fields : kNoDateDay;
}

}  // namespace

void FormatTaskDates(const SystemTime& startDate, const SystemTime& dueDate, FixedText<50>& dates) {
  dates.Clear();
  if (IsSet(startDate)) AppendDate(dates, "StartDate:", startDate);
  if (IsSet(startDate) && IsSet(dueDate)) dates.Append(u"  ");
  if (IsSet(dueDate)) AppendDate(dates, "DueDate:", dueDate);
}

namespace {

// The strings every task is read into.
struct TaskStrings {
  platform::BString subject, body;
};

}  // namespace

void SearchTasks(TaskResults& results, const SearchOptions& options, bool matchCase, char16_t* query) {
  results.count = 0;
  if (query == nullptr) return;
  PrepareQuery(matchCase, query);
  PropertyMatch match(matchCase);
  WalkPimFolder<platform::PimTask, TaskStrings>(
      platform::kFolderTasks, results, [&](const platform::PimTask& task, int32_t position, TaskStrings& strings) {
        platform::BString& subject = strings.subject;
        platform::BString& body = strings.body;
        if (!platform::Succeeded(task.GetSubject(subject))) subject = platform::BString();
        if (!platform::Succeeded(task.GetBody(body))) body = platform::BString();
        const bool found =
            match.ContainsText(subject, query) || (options.taskText == 1 && match.ContainsText(body, query));
        if (!found) return;
        // The dates are read, and the row's texts made, for a kept task only.
        const ReadDate<platform::PimTask> startDate(task, &platform::PimTask::GetStartDate);
        const ReadDate<platform::PimTask> dueDate(task, &platform::PimTask::GetDueDate);
        TaskResult kept;
        FormatTaskDates(DateOrNotSet(startDate), DateOrNotSet(dueDate), kept.dates);
        KeepText(kept.subject, subject.View());
        kept.position = position;
        results.Next() = kept;
        results.Commit();
      });
}

#include "search/pim/appointment_search.h"

#include <cstdio>

#include "core/options.h"
#include "search/pim/date_functions.h"
#include "search/pim/pim_connection.h"
#include "search/pim/property_match.h"

void FormatAppointmentWhen(const SystemTime& start, const SystemTime& end, FixedText<50>& when) {
  // Ten numbers of at most five digits and 15 separator characters make 65, so the text and its
  // terminator fit in 80.
  char text[80];
  std::snprintf(text, sizeof text, "%u/%u/%u %u:%02u  to  %u/%u/%u  %u:%02u", start.month, start.day, start.year,
                start.hour, start.minute, end.month, end.day, end.year, end.hour, end.minute);
  when.Assign(AsciiToUtf16(text));
}

namespace {

// The date condition of the appointment options, on the start's calendar
// day. A start that cannot be read passes only when no condition applies.
bool PassesDateCondition(const SearchOptions& options, const SystemTime* start) {
  if (options.apptDateFilter == 0) return true;
  if (options.apptDateFilter != 1 || start == nullptr) return false;
  if (options.apptDateDirection == 0) return DateIsAfter(*start, options.apptDate) == 0;  // Before
  if (options.apptDateDirection == 1) return DateIsAfter(*start, options.apptDate) == 1;  // After
  return false;
}

// The strings every appointment is read into.
struct AppointmentStrings {
  platform::BString subject, location, categories, body;
};

}  // namespace

void SearchAppointments(AppointmentResults& results, const SearchOptions& options, bool matchCase, char16_t* query) {
  results.count = 0;
  if (query == nullptr) return;
  PrepareQuery(matchCase, query);
  PropertyMatch match(matchCase);
  WalkPimFolder<platform::PimAppointment, AppointmentStrings>(
      platform::kFolderCalendar, results,
      [&](const platform::PimAppointment& appointment, int32_t position, AppointmentStrings& strings) {
        platform::BString& subject = strings.subject;
        platform::BString& location = strings.location;
        platform::BString& categories = strings.categories;
        platform::BString& body = strings.body;
        if (!platform::Succeeded(appointment.GetSubject(subject))) subject = platform::BString();
        if (!platform::Succeeded(appointment.GetLocation(location))) location = platform::BString();
        if (!platform::Succeeded(appointment.GetCategories(categories))) categories = platform::BString();
        if (!platform::Succeeded(appointment.GetBody(body))) body = platform::BString();

        const bool found = match.ContainsText(subject, query) || match.ContainsText(location, query) ||
                           match.ContainsText(categories, query) ||
                           (options.apptText == 1 && match.ContainsText(body, query));
        if (!found) return;
        // The dates are read for an appointment whose texts matched only.
        const ReadDate<platform::PimAppointment> startDate(appointment, &platform::PimAppointment::GetStart);
        const ReadDate<platform::PimAppointment> endDate(appointment, &platform::PimAppointment::GetEnd);
        SystemTime start, end;
        const bool startRead = startDate.Fields(start);
        const bool endRead = endDate.Fields(end);
        if (!PassesDateCondition(options, startRead ? &start : nullptr)) return;
        // The row's texts, the "when" among them, are made for a kept
        // appointment only.
        AppointmentResult kept;
        KeepText(kept.subject, subject.View());
        KeepText(kept.location, location.View());
        KeepText(kept.categories, categories.View());
        if (startRead && endRead) FormatAppointmentWhen(start, end, kept.when);
        kept.position = position;
        results.Next() = kept;
        results.Commit();
      });
}

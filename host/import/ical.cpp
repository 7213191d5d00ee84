// Appointments and tasks from iCalendar (libical reads the file).
//
//   VEVENT  SUMMARY (Subject), LOCATION, CATEGORIES, DESCRIPTION (Body),
//           DTSTART/DTEND or DURATION (Start, End; a DATE start makes an
//           all-day event), TRANSP and STATUS (BusyStatus), CLASS
//           (Sensitivity), the first VALARM (ReminderSet and the minutes
//           before the start)
//   VTODO   SUMMARY, CATEGORIES, DESCRIPTION, DTSTART (StartDate), DUE
//           (DueDate), STATUS, COMPLETED and PERCENT-COMPLETE (Complete,
//           DateCompleted), PRIORITY (Importance), CLASS, VALARM
//
// A time with a TZID (resolved by the file's VTIMEZONE or the system's zone
// of that name) or in UTC becomes the device's local time at that instant; a
// floating time or a date is taken as device-local as it stands. A recurring
// event is one item: the event that carries the rule. Its changed single
// occurrences (RECURRENCE-ID) belong to it and are not items of their own.

#include "host/import/ical.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/store/pim/ole_date.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentHandle = std::unique_ptr<icalcomponent, ComponentFree>;

// The busy states and sensitivities of the PIM store.
constexpr int64_t kFree = 0, kTentative = 1, kBusy = 2;
constexpr int64_t kNormal = 0, kPrivate = 2, kConfidential = 3;
constexpr int64_t kImportanceLow = 0, kImportanceNormal = 1, kImportanceHigh = 2;

class CalendarReader {
 public:
  explicit CalendarReader(const std::string& zone) : zone_(zone) {}

  // The DATE of an iCalendar time on the device; nothing for a null time.
  std::optional<double> LocalDate(const icaltimetype& time) const {
    if (icaltime_is_null_time(time)) return std::nullopt;
    if (time.is_date || time.zone == nullptr) {
      CivilTime civil{time.year, time.month, time.day, time.is_date ? 0 : time.hour, time.is_date ? 0 : time.minute,
                      time.is_date ? 0 : time.second, 0};
      if (civil.year < kOleDateFirstYear || civil.year > kOleDateLastYear) return std::nullopt;
      return CivilToOleDate(civil);
    }
    const int64_t utc = static_cast<int64_t>(icaltime_as_timet_with_zone(time, time.zone));
    const int64_t offsetMs = ZoneOffsetAtUtc(zone_, utc * 1000).value_or(0);
    const CivilTime civil = UnixSecondsToCivil(utc + offsetMs / 1000);
    if (civil.year < kOleDateFirstYear || civil.year > kOleDateLastYear) return std::nullopt;
    return CivilToOleDate(civil);
  }

 private:
  const std::string& zone_;
};

std::u16string Text(const char* text) { return LenientUtf16(text ? text : ""); }

void SetText(PimItem& item, std::string_view property, const char* text) {
  if (text && *text) item.Set(property, Text(text));
}

std::string Categories(icalcomponent* component) {
  std::string joined;
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_CATEGORIES_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_CATEGORIES_PROPERTY)) {
    const char* value = icalproperty_get_categories(p);
    if (!value || !*value) continue;
    if (!joined.empty()) joined += ", ";
    joined += value;
  }
  return joined;
}

int64_t Sensitivity(icalcomponent* component) {
  icalproperty* p = icalcomponent_get_first_property(component, ICAL_CLASS_PROPERTY);
  if (!p) return kNormal;
  switch (icalproperty_get_class(p)) {
    case ICAL_CLASS_PRIVATE: return kPrivate;
    case ICAL_CLASS_CONFIDENTIAL: return kConfidential;
    default: return kNormal;
  }
}

// Minutes before the start of the first alarm's trigger; nothing without one.
std::optional<int64_t> ReminderMinutes(icalcomponent* component, const icaltimetype& start) {
  icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
  if (!alarm) return std::nullopt;
  icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  if (!trigger) return 0;
  const icaltriggertype value = icalproperty_get_trigger(trigger);
  if (!icaltime_is_null_time(value.time) && !icaltime_is_null_time(start)) {
    const auto before = icaltime_as_timet_with_zone(start, start.zone) -
                        icaltime_as_timet_with_zone(value.time, value.time.zone);
    return static_cast<int64_t>(before / 60);
  }
  return -static_cast<int64_t>(icaldurationtype_as_int(value.duration)) / 60;
}

std::string ItemKey(icalcomponent* component) {
  const char* uid = icalcomponent_get_uid(component);
  if (uid && *uid) return std::string("uid:") + uid;
  char* text = icalcomponent_as_ical_string_r(component);
  const std::string key = ContentKey(text ? text : "");
  std::free(text);
  return key;
}

std::string ItemName(std::string_view kind, int number, icalcomponent* component) {
  std::string name = std::string(kind) + " " + std::to_string(number);
  if (const char* summary = icalcomponent_get_summary(component); summary && *summary)
    name += std::string(" \"") + summary + "\"";
  return name;
}

// The first parse error libical noted inside the component, if any.
std::optional<std::string> ParseError(icalcomponent* component, std::string_view property) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(p);
    if (text && std::string_view(text).find(property) != std::string_view::npos) return std::string(text);
  }
  return std::nullopt;
}

bool ReadEvent(icalcomponent* event, const CalendarReader& reader, PimItem& item, std::string& why) {
  const icaltimetype start = icalcomponent_get_dtstart(event);
  const auto startDate = reader.LocalDate(start);
  if (!startDate) {
    why = ParseError(event, "DTSTART").value_or("no DTSTART, or one outside the years 100 to 9999");
    return false;
  }
  item.Set("Start", *startDate);
  const bool allDay = start.is_date != 0;
  item.Set("AllDayEvent", static_cast<int64_t>(allDay));
  icaltimetype end = icalcomponent_get_dtend(event);
  if (icaltime_is_null_time(end) && allDay) {
    end = start;
    icaltime_adjust(&end, 1, 0, 0, 0);
  }
  item.Set("End", reader.LocalDate(end).value_or(*startDate));
  SetText(item, "Subject", icalcomponent_get_summary(event));
  SetText(item, "Location", icalcomponent_get_location(event));
  SetText(item, "Body", icalcomponent_get_description(event));
  SetText(item, "Categories", Categories(event).c_str());
  int64_t busy = kBusy;
  if (icalproperty* transp = icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY);
      transp && icalproperty_get_transp(transp) == ICAL_TRANSP_TRANSPARENT)
    busy = kFree;
  else if (icalcomponent_get_status(event) == ICAL_STATUS_TENTATIVE)
    busy = kTentative;
  item.Set("BusyStatus", busy);
  item.Set("Sensitivity", Sensitivity(event));
  const auto reminder = ReminderMinutes(event, start);
  item.Set("ReminderSet", static_cast<int64_t>(reminder.has_value()));
  if (reminder) item.Set("ReminderMinutesBeforeStart", *reminder);
  return true;
}

int64_t Importance(icalcomponent* todo) {
  icalproperty* p = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
  const int priority = p ? icalproperty_get_priority(p) : 0;
  if (priority >= 1 && priority <= 4) return kImportanceHigh;
  if (priority >= 6 && priority <= 9) return kImportanceLow;
  return kImportanceNormal;
}

bool ReadTodo(icalcomponent* todo, const CalendarReader& reader, PimItem& item, std::string& why) {
  if (auto error = ParseError(todo, "DUE")) {
    why = *error;
    return false;
  }
  const icaltimetype start = icalcomponent_get_dtstart(todo);
  if (auto date = reader.LocalDate(start)) item.Set("StartDate", *date);
  if (auto date = reader.LocalDate(icalcomponent_get_due(todo))) item.Set("DueDate", *date);
  SetText(item, "Subject", icalcomponent_get_summary(todo));
  SetText(item, "Body", icalcomponent_get_description(todo));
  SetText(item, "Categories", Categories(todo).c_str());
  icalproperty* completed = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
  icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
  const bool complete = icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED || completed != nullptr ||
                        (percent && icalproperty_get_percentcomplete(percent) >= 100);
  item.Set("Complete", static_cast<int64_t>(complete));
  if (completed)
    if (auto date = reader.LocalDate(icalproperty_get_completed(completed))) item.Set("DateCompleted", *date);
  item.Set("Importance", Importance(todo));
  item.Set("Sensitivity", Sensitivity(todo));
  item.Set("ReminderSet", static_cast<int64_t>(ReminderMinutes(todo, start).has_value()));
  return true;
}

// The calendars of a parsed file: the root itself, or each calendar of a
// file that holds several.
std::vector<icalcomponent*> Calendars(icalcomponent* root) {
  std::vector<icalcomponent*> calendars;
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root);
    return calendars;
  }
  for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
       c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
    calendars.push_back(c);
  return calendars;
}

}  // namespace

bool ReadCalendarItems(std::string_view bytes, const std::string& deviceZone, const PimItemSink& onItem,
                       const SkippedItemSink& onBad, const ItemNoteSink& /*onNote*/) {
  icalerror_set_errors_are_fatal(0);
  if (AsciiLower(bytes).find("begin:vcalendar") == std::string::npos) return false;
  const std::string text(bytes);  // libical reads a terminated string
  ComponentHandle root(icalparser_parse_string(text.c_str()));
  if (!root) return false;
  const auto calendars = Calendars(root.get());
  if (calendars.empty()) return false;
  const CalendarReader reader(deviceZone);
  int events = 0, todos = 0;
  for (icalcomponent* calendar : calendars) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT) continue;
      const bool isEvent = kind == ICAL_VEVENT_COMPONENT;
      const int number = isEvent ? ++events : ++todos;
      if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) continue;
      PimItem item(isEvent ? kCalendarSchema : kTasksSchema);
      std::string why;
      const bool read = isEvent ? ReadEvent(c, reader, item, why) : ReadTodo(c, reader, item, why);
      if (read) onItem(item, ItemKey(c));
      else onBad(ItemName(isEvent ? "event" : "task", number, c), why);
    }
  }
  return true;
}

bool ImportIcal(ImportSession& session, const std::filesystem::path& input, const ImportOptions&, ImportLog& log,
                FileCounts& counts, ImportFailure& failure) {
  const std::string zone = session.TheDevice().settings.timeZone;
  return ImportPimItems(session, input, log, counts, failure, "not an iCalendar file (no VCALENDAR)",
                        [&](std::string_view bytes, const PimItemSink& onItem, const SkippedItemSink& onBad,
                            const ItemNoteSink& onNote) {
                          return ReadCalendarItems(bytes, zone, onItem, onBad, onNote);
                        });
}

}  // namespace host

// Appointments and tasks from iCalendar. The file is cut into its
// calendars and their components by their BEGIN and END lines; libical
// parses each component.
//
//   VEVENT  SUMMARY (Subject), LOCATION, CATEGORIES, DESCRIPTION (Body),
//           DTSTART/DTEND or DURATION (Start, End; a DATE start makes an
//           all-day event), TRANSP and STATUS (BusyStatus), CLASS
//           (Sensitivity), the first VALARM (ReminderSet and the minutes
//           before the start)
//   VTODO   SUMMARY, CATEGORIES, DESCRIPTION, DTSTART (StartDate), DUE or
//           DURATION (DueDate), STATUS, COMPLETED and PERCENT-COMPLETE
//           (Complete, DateCompleted), PRIORITY (Importance), CLASS, VALARM
//
// A time with a TZID (the calendar's VTIMEZONE of that TZID, else the zone
// database's zone of that name) or in UTC becomes the device's local time
// at that instant; a floating time, a date, or a time in a zone that is not
// known is taken as device-local as it stands. Times are read from the
// property values, never through libical's own lookup of a TZID, which
// would open a file named by it. A recurring item is one item: the one
// that carries the rule. Its changed single occurrences (RECURRENCE-ID)
// belong to it; an occurrence whose series the file does not hold is an
// item of its own.

#include "host/import/ical.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "host/import/ical_components.h"
#include "host/import/ical_zones.h"
#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/store/pim/ole_date.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

// Freeing the root frees the components inside it, so the plain icalcomponent pointers used
// elsewhere here are borrowed and must not outlive the root's handle.
struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentHandle = std::unique_ptr<icalcomponent, ComponentFree>;

// The busy states and sensitivities of the PIM store.
constexpr int64_t kFree = 0, kTentative = 1, kBusy = 2;
// These numbers are stored in the item as they are, so the gap at 1 must stay.
constexpr int64_t kNormal = 0, kPrivate = 2, kConfidential = 3;
constexpr int64_t kImportanceLow = 0, kImportanceNormal = 1, kImportanceHigh = 2;

// A time as an item's property gives it: its fields, and the TZID of its
// zone (empty for a UTC or floating time and for a date).
struct ItemTime {
  icaltimetype time = icaltime_null_time();
  std::string tzid;
};

// The time of an item's first property of `kind`, read from its value
// alone; nothing without one.
std::optional<ItemTime> TimeOf(icalcomponent* component, icalproperty_kind kind) {
  icalproperty* property = icalcomponent_get_first_property(component, kind);
  icalvalue* value = property ? icalproperty_get_value(property) : nullptr;
  if (!value) return std::nullopt;
  ItemTime time;
  switch (icalvalue_isa(value)) {
    case ICAL_DATETIME_VALUE: time.time = icalvalue_get_datetime(value); break;
    case ICAL_DATE_VALUE: time.time = icalvalue_get_date(value); break;
    default: return std::nullopt;
  }
  if (icaltime_is_null_time(time.time)) return std::nullopt;
  const bool utc = icaltime_is_utc(time.time);
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  if (tzid && !time.time.is_date && !utc)
    if (const char* name = icalparameter_get_tzid(tzid)) time.tzid = name;
  time.time.zone = utc ? icaltimezone_get_utc_timezone() : nullptr;
  return time;
}

// `time` moved on by `duration`, in its own wall-clock time.
ItemTime Later(ItemTime time, const icaldurationtype& duration) {
  const bool utc = icaltime_is_utc(time.time);
  time.time = icaltime_add(time.time, duration);
  if (utc) time.time.zone = icaltimezone_get_utc_timezone();
  return time;
}

bool IsCalendarDate(const icaltimetype& t) {
  return t.year >= kOleDateFirstYear && t.year <= kOleDateLastYear && t.month >= 1 && t.month <= 12 &&
         t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 60;
}

class CalendarReader {
 public:
  CalendarReader(const std::string& deviceZone, IcalZones& zones) : deviceZone_(deviceZone), zones_(zones) {}

  // Seconds since 1970 of an item's time, a floating one read as a time of
  // the device; nothing for a date outside the years the store holds.
  std::optional<int64_t> UtcSeconds(const ItemTime& time) {
    const icaltimetype& t = time.time;
    if (!IsCalendarDate(t)) return std::nullopt;
    const CivilTime civil{t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
                          t.is_date ? 0 : t.second, 0};
    const int64_t fields = CivilToUnixSeconds(civil);
    if (icaltime_is_utc(t)) return fields;
    if (auto offset = ZoneOffset(time)) return fields - *offset;
    return fields - ZoneOffsetAtLocal(deviceZone_, fields * 1000).value_or(0) / 1000;
  }

  // The DATE of an item's time on the device; nothing without a time or
  // for one outside the years the store holds.
  std::optional<double> LocalDate(const std::optional<ItemTime>& time) {
    if (!time || !IsCalendarDate(time->time)) return std::nullopt;
    const icaltimetype& t = time->time;
    const bool utc = icaltime_is_utc(t);
    std::optional<int> offset;
    if (!t.is_date && !utc) offset = ZoneOffset(*time);
    if (t.is_date || (!utc && !offset))
      return CivilToOleDate(CivilTime{t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
                                      t.is_date ? 0 : t.second, 0});
    const int64_t utcSeconds =
        CivilToUnixSeconds(CivilTime{t.year, t.month, t.day, t.hour, t.minute, t.second, 0}) - offset.value_or(0);
    const int64_t deviceOffset = ZoneOffsetAtUtc(deviceZone_, utcSeconds * 1000).value_or(0);
    const CivilTime civil = UnixSecondsToCivil(utcSeconds + deviceOffset / 1000);
    if (civil.year < kOleDateFirstYear || civil.year > kOleDateLastYear) return std::nullopt;
    return CivilToOleDate(civil);
  }

  // What the reading of the last item's times noted (a zone that is not
  // known, or not used as the file describes it).
  std::vector<std::string> TakeNotes() { return std::move(notes_); }

 private:
  // The offset from UTC of a time with a TZID, in its zone; nothing for a
  // floating time and a zone that is not known.
  std::optional<int> ZoneOffset(const ItemTime& time) {
    if (time.tzid.empty()) return std::nullopt;
    std::string note;
    auto offset = zones_.OffsetAtLocal(time.tzid, time.time, note);
    if (!note.empty()) notes_.push_back(std::move(note));
    return offset;
  }

  const std::string& deviceZone_;
  IcalZones& zones_;
  std::vector<std::string> notes_;
};

std::u16string Text(const char* text) { return LenientUtf16(text ? text : ""); }

// Null or empty text leaves the property unset instead of storing an empty string.
void SetText(PimItem& item, std::string_view property, const char* text) {
  if (text && *text) item.Set(property, Text(text));
}

// A component may carry several CATEGORIES properties; "Work" and "Travel" become "Work, Travel".
// With none the result is empty, and SetText then stores nothing.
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

// A missing CLASS, PUBLIC and any class not named below all count as normal.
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
std::optional<int64_t> ReminderMinutes(icalcomponent* component, const std::optional<ItemTime>& start,
                                       CalendarReader& reader) {
  icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
  if (!alarm) return std::nullopt;
  icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  if (!trigger) return 0;
  const icaltriggertype value = icalproperty_get_trigger(trigger);
  if (!icaltime_is_null_time(value.time)) {
    if (!start) return 0;
    const auto startSeconds = reader.UtcSeconds(*start);
    const auto triggerSeconds = reader.UtcSeconds(ItemTime{value.time, {}});
    if (!startSeconds || !triggerSeconds) return 0;
    return (*startSeconds - *triggerSeconds) / 60;
  }
  return -static_cast<int64_t>(icaldurationtype_as_int(value.duration)) / 60;
}

// The UID identifies the item when there is one; otherwise the key is made from the component's
// whole text.
std::string ItemKey(icalcomponent* component) {
  const char* uid = icalcomponent_get_uid(component);
  if (uid && *uid) return std::string("uid:") + uid;
  char* text = icalcomponent_as_ical_string_r(component);
  const std::string key = ContentKey(text ? text : "");
  // The "_r" variant of the libical call hands its string to the caller, who must free it.
  std::free(text);
  return key;
}

// The first parse error libical noted inside the component, if any.
std::optional<std::string> ParseError(icalcomponent* component, std::string_view property) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(p);
    // The property is looked for anywhere in libical's message, so an error about another property
    // that mentions this name matches too.
    if (text && std::string_view(text).find(property) != std::string_view::npos) return std::string(text);
  }
  return std::nullopt;
}

std::optional<icaldurationtype> DurationOf(icalcomponent* component) {
  icalproperty* p = icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY);
  if (!p) return std::nullopt;
  const icaldurationtype duration = icalproperty_get_duration(p);
  if (icaldurationtype_is_bad_duration(duration) || icaldurationtype_is_null_duration(duration)) return std::nullopt;
  return duration;
}

bool ReadEvent(icalcomponent* event, CalendarReader& reader, PimItem& item, std::string& why) {
  const auto start = TimeOf(event, ICAL_DTSTART_PROPERTY);
  const auto startDate = reader.LocalDate(start);
  if (!startDate) {
    why = ParseError(event, "DTSTART").value_or("no DTSTART, or one outside the years 100 to 9999");
    return false;
  }
  item.Set("Start", *startDate);
  const bool allDay = start->time.is_date != 0;
  item.Set("AllDayEvent", static_cast<int64_t>(allDay));
  auto end = TimeOf(event, ICAL_DTEND_PROPERTY);
  if (!end)
    if (const auto duration = DurationOf(event)) end = Later(*start, *duration);
  if (!end && allDay) end = Later(*start, icaldurationtype_from_int(24 * 60 * 60));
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
  const auto reminder = ReminderMinutes(event, start, reader);
  item.Set("ReminderSet", static_cast<int64_t>(reminder.has_value()));
  if (reminder) item.Set("ReminderMinutesBeforeStart", *reminder);
  return true;
}

// iCalendar priorities run from 1, the highest, to 9, the lowest. 5 is the middle and 0 means
// undefined; both give normal importance, as does a missing property.
int64_t Importance(icalcomponent* todo) {
  icalproperty* p = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
  const int priority = p ? icalproperty_get_priority(p) : 0;
  if (priority >= 1 && priority <= 4) return kImportanceHigh;
  if (priority >= 6 && priority <= 9) return kImportanceLow;
  return kImportanceNormal;
}

bool ReadTodo(icalcomponent* todo, CalendarReader& reader, PimItem& item, std::string& why) {
  if (auto error = ParseError(todo, "DUE")) {
    why = *error;
    return false;
  }
  const auto start = TimeOf(todo, ICAL_DTSTART_PROPERTY);
  auto due = TimeOf(todo, ICAL_DUE_PROPERTY);
  if (!due && start)
    if (const auto duration = DurationOf(todo)) due = Later(*start, *duration);
  if (auto date = reader.LocalDate(start)) item.Set("StartDate", *date);
  if (auto date = reader.LocalDate(due)) item.Set("DueDate", *date);
  SetText(item, "Subject", icalcomponent_get_summary(todo));
  SetText(item, "Body", icalcomponent_get_description(todo));
  SetText(item, "Categories", Categories(todo).c_str());
  icalproperty* completed = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
  icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
  const bool complete = icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED || completed != nullptr ||
                        (percent && icalproperty_get_percentcomplete(percent) >= 100);
  item.Set("Complete", static_cast<int64_t>(complete));
  if (auto date = reader.LocalDate(TimeOf(todo, ICAL_COMPLETED_PROPERTY))) item.Set("DateCompleted", *date);
  item.Set("Importance", Importance(todo));
  item.Set("Sensitivity", Sensitivity(todo));
  item.Set("ReminderSet", static_cast<int64_t>(ReminderMinutes(todo, start, reader).has_value()));
  return true;
}

// One component of the file as libical parsed it.
struct ParsedComponent {
  const IcalComponentText* text = nullptr;
  ComponentHandle component;  // null when it has a fault or could not be parsed
};

// One calendar of the file: its components and the zones its times name.
struct ParsedCalendar {
  const IcalCalendarText* text = nullptr;
  std::vector<ParsedComponent> components;
  std::unique_ptr<IcalZones> zones = std::make_unique<IcalZones>();
};

ComponentHandle ParseComponent(const IcalComponentText& text) {
  const std::string terminated(text.text);  // libical reads a terminated string
  ComponentHandle component(icalparser_parse_string(terminated.c_str()));
  if (component && icalcomponent_isa(component.get()) != icalcomponent_string_to_kind(text.kind.c_str()))
    component.reset();
  return component;
}

ParsedCalendar ParseCalendar(const IcalCalendarText& text) {
  ParsedCalendar calendar;
  calendar.text = &text;
  for (const auto& component : text.components) {
    ParsedComponent parsed{&component, nullptr};
    if (component.fault.empty()) parsed.component = ParseComponent(component);
    if (component.kind == "VTIMEZONE") {
      if (parsed.component) calendar.zones->Describe(parsed.component.release(), component.text.size());
      continue;
    }
    calendar.components.push_back(std::move(parsed));
  }
  return calendar;
}

bool IsItemKind(const std::string& kind) { return kind == "VEVENT" || kind == "VTODO"; }

// The UIDs of the series the file holds (items without RECURRENCE-ID), by
// kind: "VEVENT uid".
std::unordered_set<std::string> SeriesOf(const std::vector<ParsedCalendar>& calendars) {
  std::unordered_set<std::string> series;
  for (const auto& calendar : calendars)
    for (const auto& parsed : calendar.components) {
      if (!parsed.component || !IsItemKind(parsed.text->kind)) continue;
      if (icalcomponent_get_first_property(parsed.component.get(), ICAL_RECURRENCEID_PROPERTY)) continue;
      if (const char* uid = icalcomponent_get_uid(parsed.component.get()); uid && *uid)
        series.insert(parsed.text->kind + " " + uid);
    }
  return series;
}

// The items of a file, read one by one and told to the sinks.
class ItemReader {
 public:
  ItemReader(const std::string& deviceZone, const PimItemSink& onItem, const SkippedItemSink& onBad,
             const ItemNoteSink& onNote)
      : deviceZone_(deviceZone), onItem_(onItem), onBad_(onBad), onNote_(onNote) {}

  void Read(std::vector<ParsedCalendar>& calendars);

 private:
  void ReadCalendar(ParsedCalendar& calendar);
  void ReadComponent(const ParsedComponent& parsed, CalendarReader& reader);
  std::string Name(const IcalComponentText& text, icalcomponent* component);
  void Note(const std::string& item, const std::string& note) {
    if (onNote_) onNote_(item, note);
  }

  const std::string& deviceZone_;
  const PimItemSink& onItem_;
  const SkippedItemSink& onBad_;
  const ItemNoteSink& onNote_;
  std::unordered_set<std::string> series_;
  int events_ = 0, todos_ = 0, journals_ = 0, calendars_ = 0;
};

void ItemReader::Read(std::vector<ParsedCalendar>& calendars) {
  series_ = SeriesOf(calendars);
  for (auto& calendar : calendars) ReadCalendar(calendar);
}

void ItemReader::ReadCalendar(ParsedCalendar& calendar) {
  const std::string name = "calendar " + std::to_string(++calendars_) + " (line " +
                           std::to_string(calendar.text->line) + ")";
  CalendarReader reader(deviceZone_, *calendar.zones);
  for (const auto& parsed : calendar.components) ReadComponent(parsed, reader);
  if (!calendar.text->missingEnd.empty())
    Note(name, calendar.text->missingEnd + "; its complete events and to-dos are kept");
}

// "event 3 (line 40)", with the summary when it has one.
std::string ItemReader::Name(const IcalComponentText& text, icalcomponent* component) {
  std::string name;
  if (text.kind == "VEVENT") name = "event " + std::to_string(++events_);
  else if (text.kind == "VTODO") name = "to-do " + std::to_string(++todos_);
  else name = "journal entry " + std::to_string(++journals_);
  name += " (line " + std::to_string(text.line) + ")";
  if (const char* summary = component ? icalcomponent_get_summary(component) : nullptr; summary && *summary)
    name += " " + QuotedExcerpt(summary);
  return name;
}

void ItemReader::ReadComponent(const ParsedComponent& parsed, CalendarReader& reader) {
  const IcalComponentText& text = *parsed.text;
  if (!IsItemKind(text.kind) && text.kind != "VJOURNAL") return;
  icalcomponent* c = parsed.component.get();
  const std::string name = Name(text, c);
  if (!text.fault.empty()) return onBad_(name, text.fault);
  if (!c) return onBad_(name, "cannot be read as an iCalendar component");
  if (text.kind == "VJOURNAL") return onBad_(name, "journal entries are not imported");
  const bool isEvent = text.kind == "VEVENT";
  if (icalcomponent_count_properties(c, ICAL_ANY_PROPERTY) == 0)
    return onBad_(name, isEvent ? "an event without properties" : "a to-do without properties");
  std::string key = ItemKey(c);
  if (icalproperty* occurrence = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
    const char* uid = icalcomponent_get_uid(c);
    if (uid && *uid && series_.contains(text.kind + " " + uid)) return;  // a changed occurrence of its series
    Note(name, "an occurrence (RECURRENCE-ID) of a series the file does not hold: imported as an item of its own");
    if (uid && *uid) key += ";RECURRENCE-ID=" + std::string(icalproperty_get_value_as_string(occurrence));
  }
  PimItem item(isEvent ? kCalendarSchema : kTasksSchema);
  std::string why;
  const bool read = isEvent ? ReadEvent(c, reader, item, why) : ReadTodo(c, reader, item, why);
  for (const auto& note : reader.TakeNotes()) Note(name, note);
  if (read) onItem_(item, key);
  else onBad_(name, why);
}

}  // namespace

bool ReadCalendarItems(std::string_view bytes, const std::string& deviceZone, const PimItemSink& onItem,
                       const SkippedItemSink& onBad, const ItemNoteSink& onNote) {
  icalerror_set_errors_are_fatal(0);
  const auto texts = SplitCalendars(bytes);
  if (texts.empty()) return false;
  std::vector<ParsedCalendar> calendars;
  calendars.reserve(texts.size());
  for (const auto& text : texts) calendars.push_back(ParseCalendar(text));
  ItemReader(deviceZone, onItem, onBad, onNote).Read(calendars);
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

#include "host/import/ical_zones.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <unordered_set>

#include "host/import/ical_zone_rules.h"
#include "host/import/import_text.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

struct TimezoneFree {
  void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
using TimezoneHandle = std::unique_ptr<icaltimezone, TimezoneFree>;

// libical expands a zone's changes up to this year and no further.
constexpr int kLastExpandedYear = 2037;

// Changes of offset a VTIMEZONE may describe per byte of its text: a zone
// with its rules from 1601 on, as some programs write them, describes
// about two a year in a few hundred bytes.
constexpr std::size_t kChangesPerByte = 4;

// A TZID longer than this is no zone's name.
constexpr std::size_t kLongestZoneName = 256;

bool HasMoreThanOne(const short* values) {
  return values[0] != ICAL_RECURRENCE_ARRAY_MAX && values[1] != ICAL_RECURRENCE_ARRAY_MAX;
}

// A TZID inside a zone's own description means nothing; it is dropped so
// that no lookup ever starts from one.
void DropZoneParameters(icalcomponent* observance) {
  for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(observance, ICAL_ANY_PROPERTY))
    icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
}

// The changes of one rule from `start` up to the last expanded year, past
// `limit` counted as one more: stepped through, or at most as many as its
// BY parts allow (nothing where they do not tell).
using RuleChanges = std::optional<std::size_t> (*)(const icalrecurrencetype& rule, const icaltimetype& start,
                                                   std::size_t limit);

std::optional<std::size_t> SteppedChanges(const icalrecurrencetype& rule, const icaltimetype& start,
                                          std::size_t limit) {
  return CountOccurrences(rule, start, kLastExpandedYear, limit);
}

std::optional<std::size_t> MostChanges(const icalrecurrencetype& rule, const icaltimetype& start, std::size_t) {
  return MostOccurrences(rule, start, kLastExpandedYear);
}

// Why the changes `vtimezone` describes cannot be expanded within `limit`,
// with each rule's changes counted by `count`; empty when they can, nothing
// when `count` cannot tell. Each observance's rules are looked at before
// libical expands any: one that repeats more often than yearly, or more
// than once a day, would make it step through every second of two thousand
// years.
std::optional<std::string> Refusal(icalcomponent* vtimezone, std::size_t limit, RuleChanges count) {
  std::size_t changes = 0;
  for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
       observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(observance);
    if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
    DropZoneParameters(observance);
    icalproperty* startProperty = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
    if (!startProperty) continue;
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    changes += 1 + static_cast<std::size_t>(icalcomponent_count_properties(observance, ICAL_RDATE_PROPERTY));
    for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype rule = icalproperty_get_rrule(p);
      if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return std::string("repeats a change FREQ=") + icalrecur_freq_to_string(rule.freq) +
               ", where a zone's changes repeat yearly";
      if (HasMoreThanOne(rule.by_hour) || HasMoreThanOne(rule.by_minute) || HasMoreThanOne(rule.by_second))
        return "repeats a change more than once a day";
      if (changes > limit) continue;
      const auto ruleChanges = count(rule, start, limit);
      if (!ruleChanges) return std::nullopt;
      changes += *ruleChanges;
    }
    if (changes > limit) return "describes more changes of offset than a zone of its size could";
  }
  return std::string();
}

// Why the changes `vtimezone` describes cannot be expanded within `limit`;
// empty when they can. Most zones' rules pick a day or two of a year: at
// most as many changes as that are within the limit already, found without
// stepping through any. Only a zone that this does not tell is stepped
// through, and gets the reason stepping finds.
std::string TooManyChanges(icalcomponent* vtimezone, std::size_t limit) {
  if (const auto atMost = Refusal(vtimezone, limit, MostChanges); atMost && atMost->empty()) return {};
  return Refusal(vtimezone, limit, SteppedChanges).value_or(std::string());
}

const std::unordered_set<std::string>& DatabaseNames() {
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> all;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    if (!ids || U_FAILURE(status)) return all;
    while (const char* id = ids->next(nullptr, status)) {
      if (U_FAILURE(status)) break;
      all.insert(id);
    }
    return all;
  }();
  return names;
}

std::unique_ptr<icu::TimeZone> CreateDatabaseZone(const std::string& name) {
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
}

// The zone database's zone a TZID names: by its name ("Europe/Berlin"), by
// the Windows name some programs write ("W. Europe Standard Time"), or by
// the name at the end of a TZID that puts a path-like prefix before it
// ("/mozilla.org/20050126_1/America/New_York"). Nothing for anything else.
std::unique_ptr<icu::TimeZone> DatabaseZone(const std::string& tzid) {
  if (tzid.empty() || tzid.size() > kLongestZoneName) return nullptr;
  const auto& names = DatabaseNames();
  if (names.contains(tzid)) return CreateDatabaseZone(tzid);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString windowsId;
  icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(tzid), nullptr, windowsId, status);
  if (U_SUCCESS(status) && !windowsId.isEmpty()) {
    std::string name;
    windowsId.toUTF8String(name);
    if (names.contains(name)) return CreateDatabaseZone(name);
  }
  if (tzid.front() != '/') return nullptr;
  for (auto slash = tzid.find('/'); slash != std::string::npos; slash = tzid.find('/', slash + 1))
    if (const std::string tail = tzid.substr(slash + 1); names.contains(tail)) return CreateDatabaseZone(tail);
  return nullptr;
}

// Years before the first time asked of a zone that its copy started
// shortly before covers too (a file's times lie mostly close together).
constexpr int kYearsBeforeFirstTime = 10;

TimezoneHandle ZoneOf(ComponentHandle vtimezone) {
  TimezoneHandle zone(icaltimezone_new());
  if (!zone || !icaltimezone_set_component(zone.get(), vtimezone.get())) return nullptr;
  vtimezone.release();
  return zone;
}

}  // namespace

struct IcalZones::Zone {
  TimezoneHandle described;  // the file's VTIMEZONE, when there is one
  // A copy of it for the times from `recentFrom` on, whose rules start
  // shortly before, so that it expands only the years those times need.
  TimezoneHandle recent;
  int recentFrom = 0;
  bool recentTried = false;
  std::size_t textSize = 0;  // of the VTIMEZONE's text
  bool resolved = false;     // the zone to use has been chosen
  bool useDescribed = false;
  std::unique_ptr<icu::TimeZone> database;  // used when the file's own is not
};

IcalZones::IcalZones() = default;
IcalZones::~IcalZones() = default;

void IcalZones::Describe(icalcomponent* vtimezone, std::size_t textSize) {
  icalproperty* tzidProperty = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
  const char* tzid = tzidProperty ? icalproperty_get_tzid(tzidProperty) : nullptr;
  if (!tzid || !*tzid || zones_.contains(tzid)) {
    icalcomponent_free(vtimezone);
    return;
  }
  TimezoneHandle described(icaltimezone_new());
  if (!described || !icaltimezone_set_component(described.get(), vtimezone)) {
    icalcomponent_free(vtimezone);
    return;
  }
  auto& zone = zones_[tzid];
  zone = std::make_unique<Zone>();
  zone->described = std::move(described);
  zone->textSize = textSize;
}

IcalZones::Zone& IcalZones::Resolved(const std::string& tzid, std::string& note) {
  auto& zone = zones_[tzid];
  if (!zone) zone = std::make_unique<Zone>();
  if (zone->resolved) return *zone;
  zone->resolved = true;
  std::string refusal;
  if (zone->described) {
    refusal = TooManyChanges(icaltimezone_get_component(zone->described.get()), kChangesPerByte * zone->textSize);
    zone->useDescribed = refusal.empty();
    if (zone->useDescribed) return *zone;
  }
  zone->database = DatabaseZone(tzid);
  const std::string named = QuotedExcerpt(tzid);
  const std::string instead =
      zone->database ? "the zone database's zone of that name is used" : "its times are read as device-local times";
  if (!refusal.empty())
    note = "the VTIMEZONE " + named + " " + refusal + ": " + instead;
  else if (!zone->database)
    note = "TZID " + named + " is no zone the file describes or the zone database knows: " + instead;
  return *zone;
}

icaltimezone* IcalZones::DescribedFor(Zone& zone, int year) {
  if (!zone.recentTried) {
    zone.recentTried = true;
    zone.recentFrom = year - kYearsBeforeFirstTime;
    if (auto copy = StartedShortlyBefore(icaltimezone_get_component(zone.described.get()), zone.recentFrom))
      zone.recent = ZoneOf(std::move(copy));
  }
  if (zone.recent && year >= zone.recentFrom) return zone.recent.get();
  return zone.described.get();
}

std::optional<int> IcalZones::OffsetAtLocal(const std::string& tzid, const icaltimetype& local, std::string& note) {
  Zone& zone = Resolved(tzid, note);
  if (zone.useDescribed) {
    icaltimetype time = local;
    time.zone = nullptr;
    int daylight = 0;
    return icaltimezone_get_utc_offset(DescribedFor(zone, local.year), &time, &daylight);
  }
  if (!zone.database) return std::nullopt;
  const CivilTime civil{local.year, local.month, local.day, local.hour, local.minute, local.second, 0};
  int32_t raw = 0, daylight = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone.database->getOffset(static_cast<UDate>(CivilToUnixSeconds(civil)) * 1000.0, true, raw, daylight, status);
  if (U_FAILURE(status)) return std::nullopt;
  return (raw + daylight) / 1000;
}

}  // namespace host

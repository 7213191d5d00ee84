#include "host/import/ical_zone_rules.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/time/civil_time.h"

namespace host {

namespace {

// A zone's rule changes at most once a day (the zones refuse any other),
// so two years hold at most this many of its occurrences.
constexpr std::size_t kMostInTwoYears = 2 * 366 + 1;

bool IsEmpty(const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; }

template <std::size_t N>
std::size_t Listed(const short (&values)[N]) {
  std::size_t count = 0;
  while (count < N && values[count] != ICAL_RECURRENCE_ARRAY_MAX) ++count;
  return count;
}

bool IsPlainYearly(const icalrecurrencetype& rule, const icaltimetype& start) {
  return rule.freq == ICAL_YEARLY_RECURRENCE && rule.interval <= 1 && rule.count == 0 &&
         icaltime_is_null_time(rule.until) && !rule.rscale && IsEmpty(rule.by_set_pos) && IsEmpty(rule.by_week_no) &&
         IsEmpty(rule.by_year_day) && !start.is_date && !start.zone && start.year >= 1 && start.month >= 1 &&
         start.month <= 12 && start.day >= 1 && start.day <= 31 && !(start.month == 2 && start.day == 29);
}

class Occurrences {
 public:
  Occurrences(const icalrecurrencetype& rule, const icaltimetype& start)
      : iterator_(icalrecur_iterator_new(rule, start)), startYear_(start.year) {}
  ~Occurrences() {
    if (iterator_) icalrecur_iterator_free(iterator_);
  }
  Occurrences(const Occurrences&) = delete;
  Occurrences& operator=(const Occurrences&) = delete;

  // The next occurrence up to the end of `lastYear`; nothing past it.
  std::optional<icaltimetype> Next(int lastYear) {
    if (!iterator_) return std::nullopt;
    const icaltimetype next = icalrecur_iterator_next(iterator_);
    if (icaltime_is_null_time(next) || next.year > lastYear || next.year < startYear_) return std::nullopt;
    return next;
  }

 private:
  icalrecur_iterator* iterator_;
  int startYear_;
};

std::size_t CountAll(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear, std::size_t limit) {
  Occurrences occurrences(rule, start);
  std::size_t count = 0;
  while (count <= limit && occurrences.Next(lastYear)) ++count;
  return count;
}

icaltimetype InYear(icaltimetype time, int year) {
  time.year = year;
  return time;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Which of the fourteen calendars `year` has: leap or not, the weekday of
// its 1 January.
std::size_t CalendarOfYear(int year) {
  const int64_t days = CivilToUnixSeconds(CivilTime{year, 1, 1, 0, 0, 0, 0}) / 86400;
  return (IsLeapYear(year) ? 7 : 0) + static_cast<std::size_t>(((days % 7) + 7) % 7);
}

// Steps through the years from the rule's start until the count of each of
// the fourteen calendars is known (a few decades), then adds up the rest of
// the years by their calendars. The start's own year, where the rule may
// begin part-way, is stepped through like the others but counts for no
// calendar.
std::size_t CountPlainYearly(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear,
                             std::size_t limit) {
  constexpr std::size_t kCalendars = 14;
  std::array<std::optional<std::size_t>, kCalendars> perCalendar;
  std::size_t known = 0, count = 0, inYear = 0;
  int year = start.year;
  Occurrences occurrences(rule, start);
  auto next = occurrences.Next(lastYear);
  while (next && count <= limit && known < kCalendars) {
    if (next->year == year) {
      ++inYear;
      ++count;
      next = occurrences.Next(lastYear);
      continue;
    }
    if (auto& counted = perCalendar[CalendarOfYear(year)]; year > start.year && !counted) {
      counted = inYear;
      ++known;
    }
    inYear = 0;
    ++year;
  }
  if (known == kCalendars)
    for (; year <= lastYear && count <= limit; ++year) count += *perCalendar[CalendarOfYear(year)];
  return std::min(count, limit + 1);
}

// The last occurrence of a plain yearly rule in `year`, stepped through from
// its start moved to the year before; nothing when the year has none.
std::optional<icaltimetype> LastInYear(const icalrecurrencetype& rule, const icaltimetype& start, int year) {
  Occurrences occurrences(rule, InYear(start, year - 1));
  std::optional<icaltimetype> last;
  std::size_t stepped = 0;
  while (const auto next = occurrences.Next(year)) {
    if (++stepped > kMostInTwoYears) return std::nullopt;
    if (next->year == year) last = next;
  }
  return last;
}

// Moves the start of an observance of one plain yearly rule, and nothing
// else that recurs, to the rule's last occurrence in `year`; false when it
// stays where it is.
bool StartObservanceIn(icalcomponent* observance, int year) {
  if (icalcomponent_count_properties(observance, ICAL_RRULE_PROPERTY) != 1 ||
      icalcomponent_count_properties(observance, ICAL_EXRULE_PROPERTY) != 0 ||
      icalcomponent_count_properties(observance, ICAL_EXDATE_PROPERTY) != 0)
    return false;
  icalproperty* startProperty = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
  if (!startProperty) return false;
  const icaltimetype start = icalproperty_get_dtstart(startProperty);
  const icalrecurrencetype rule =
      icalproperty_get_rrule(icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY));
  if (!IsPlainYearly(rule, start) || start.year >= year - 1) return false;
  const auto last = LastInYear(rule, start, year);
  if (!last) return false;
  icalproperty_set_dtstart(startProperty, *last);
  return true;
}

}  // namespace

std::size_t CountOccurrences(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear,
                             std::size_t limit) {
  if (IsPlainYearly(rule, start) && start.year <= lastYear) return CountPlainYearly(rule, start, lastYear, limit);
  return CountAll(rule, start, lastYear, limit);
}

std::optional<std::size_t> MostOccurrences(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear) {
  if (!IsPlainYearly(rule, start)) return std::nullopt;
  if (start.year > lastYear) return 1;
  const bool dayParts = !IsEmpty(rule.by_day) || !IsEmpty(rule.by_month_day);
  const std::size_t months = IsEmpty(rule.by_month) ? (dayParts ? 12 : 1) : Listed(rule.by_month);
  std::size_t days = 1;  // in a month
  if (!IsEmpty(rule.by_month_day)) {
    days = Listed(rule.by_month_day);
  } else if (!IsEmpty(rule.by_day)) {
    // A weekday without a position falls on at most five days of a month.
    days = 0;
    for (std::size_t i = 0; i < std::size(rule.by_day) && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
      days += icalrecurrencetype_day_position(rule.by_day[i]) == 0 ? 5 : 1;
  }
  const std::size_t times = std::max<std::size_t>(1, Listed(rule.by_hour)) *
                            std::max<std::size_t>(1, Listed(rule.by_minute)) *
                            std::max<std::size_t>(1, Listed(rule.by_second));
  // The start itself may be one more, when the rule does not pick it.
  return 1 + static_cast<std::size_t>(lastYear - start.year + 1) * months * days * times;
}

// A time at least a year after the last change of every observance before
// `fromYear - 1` finds the same change in force, and the same changes
// around it, whether the earlier ones are there or not.
ComponentHandle StartedShortlyBefore(icalcomponent* vtimezone, int fromYear) {
  ComponentHandle copy(icalcomponent_new_clone(vtimezone));
  if (!copy) return nullptr;
  bool moved = false;
  for (icalcomponent* observance = icalcomponent_get_first_component(copy.get(), ICAL_ANY_COMPONENT); observance;
       observance = icalcomponent_get_next_component(copy.get(), ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(observance);
    if (kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT)
      moved = StartObservanceIn(observance, fromYear - 2) || moved;
  }
  if (!moved) return nullptr;
  return copy;
}

}  // namespace host

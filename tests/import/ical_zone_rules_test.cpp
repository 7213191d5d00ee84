// The yearly rules of a calendar file's zones counted, bounded and started
// later without stepping through every year: each answer is the one (or
// holds the one) stepping through every occurrence from the rule's own
// start gives.

#include <gtest/gtest.h>

#include <libical/ical.h>

#include <cstddef>
#include <memory>
#include <string>

#include "host/import/ical_zone_rules.h"

namespace {

struct TimezoneFree {
  // The second argument frees the zone's own struct as well as what it holds. A component set on
  // the zone goes with it, so nothing else may free that component.
  void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
using TimezoneHandle = std::unique_ptr<icaltimezone, TimezoneFree>;

// The occurrences up to the end of `lastYear`, every one stepped through.
std::size_t SteppedCount(const std::string& rule, const std::string& start, int lastYear) {
  icalrecur_iterator* iterator =
      icalrecur_iterator_new(icalrecurrencetype_from_string(rule.c_str()), icaltime_from_string(start.c_str()));
  std::size_t count = 0;
  // A rule that runs out ends the loop with the null time; one without an end is stopped by the
  // year test, which counts lastYear itself. Plain FREQ=YEARLY from March 1601 to 2037 gives 437.
  for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next) && next.year <= lastYear;
       next = icalrecur_iterator_next(iterator))
    ++count;
  icalrecur_iterator_free(iterator);
  return count;
}

// SteppedCount is the reference: for the same rule, start and last year the count must equal it,
// and the upper bound may exceed it but never fall below.
TEST(IcalZoneRules, CountsWhatSteppingCounts) {
  struct Case {
    const char* rule;
    const char* start;
    const char* why;
  };
  // Up to 2037 the rule for every third year has 146 occurrences, the last in 2036. The counted
  // one has its 40 by 1640, long before the year test matters. The one for 29 February has 106, as
  // 1700, 1800 and 1900 are not leap years.
  const Case cases[] = {
      {"FREQ=YEARLY;BYDAY=1SU;BYMONTH=11", "16011104T020000", "a zone's rule from 1601"},
      {"FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "19700329T010000", "the last Sunday, from 1970"},
      {"FREQ=YEARLY;BYMONTH=10;BYDAY=5SU", "16011028T030000", "a fifth Sunday, which some years lack"},
      {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29", "16010228T000000", "a day only leap years have"},
      {"FREQ=YEARLY;BYMONTH=3,10;BYDAY=SU", "17500301T020000", "every Sunday of two months"},
      {"FREQ=YEARLY", "16010311T020000", "the start's own day every year"},
      {"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=31", "19991231T230000", "the year's last day, from the year before 2000"},
      {"FREQ=YEARLY;BYMONTH=4;BYDAY=1SU", "16010701T020000", "a start after the year's occurrence"},
      {"FREQ=YEARLY;INTERVAL=3;BYMONTH=4;BYDAY=1SU", "16010401T020000", "every third year, stepped"},
      {"FREQ=YEARLY;COUNT=40;BYMONTH=4;BYDAY=1SU", "16010401T020000", "a counted rule, stepped"},
      {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "16040229T020000", "started on 29 February, stepped"},
  };
  for (const auto& c : cases) {
    const icalrecurrencetype rule = icalrecurrencetype_from_string(c.rule);
    const icaltimetype start = icaltime_from_string(c.start);
    const std::size_t stepped = SteppedCount(c.rule, c.start, 2037);
    // The limit lies far above what these rules reach, even with every Sunday of two months since
    // 1750, so this compares whole counts.
    EXPECT_EQ(host::CountOccurrences(rule, start, 2037, 100000), stepped) << c.why;
    // What the BY parts allow holds every occurrence.
    if (const auto most = host::MostOccurrences(rule, start, 2037)) {
      EXPECT_GE(*most, stepped) << c.why;
    }
    // Past its limit a count stops, one over it.
    for (const std::size_t limit : {std::size_t{0}, stepped / 2, stepped - 1, stepped})
      EXPECT_EQ(host::CountOccurrences(rule, start, 2037, limit), std::min(stepped, limit + 1))
          << c.why << ", limit " << limit;
  }
}

// An empty rule leaves the RRULE line out, which makes a single change at `start`. Lines end in
// CRLF, as iCalendar text requires.
std::string Observance(const char* kind, const char* start, const char* rule, const char* from, const char* to) {
  std::string text = std::string("BEGIN:") + kind + "\r\nDTSTART:" + start + "\r\n";
  if (*rule) text += std::string("RRULE:") + rule + "\r\n";
  return text + "TZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to + "\r\nEND:" + kind + "\r\n";
}

// The zone takes the component over and frees it with itself, so callers must pass one that no
// other handle owns.
TimezoneHandle ZoneOf(icalcomponent* vtimezone) {
  TimezoneHandle zone(icaltimezone_new());
  EXPECT_TRUE(icaltimezone_set_component(zone.get(), vtimezone));
  return zone;
}

// Every half hour of two years, so that each change and the hour around it
// are asked of both zones.
void ExpectSameOffsets(icaltimezone* original, icaltimezone* later, int fromYear, const std::string& why) {
  icaltimetype time = icaltime_from_string((std::to_string(fromYear) + "0101T000000").c_str());
  const icaldurationtype halfHour = icaldurationtype_from_int(30 * 60);
  std::size_t differing = 0;
  // The end year is left out: from 1990 this asks 35040 times, up to 23:30 on 31 December 1991.
  for (; time.year < fromYear + 2; time = icaltime_add(time, halfHour)) {
    int originalDaylight = 0, laterDaylight = 0;
    const int expected = icaltimezone_get_utc_offset(original, &time, &originalDaylight);
    const int found = icaltimezone_get_utc_offset(later, &time, &laterDaylight);
    // The counter rises only on a difference, because && evaluates it last. Only the first three
    // are reported, so a zone that is wrong throughout does not print a failure for each half
    // hour.
    if ((expected != found || originalDaylight != laterDaylight) && ++differing <= 3)
      ADD_FAILURE() << why << ": " << icaltime_as_ical_string(time) << " has " << found << " in place of " << expected;
  }
}

TEST(IcalZoneRules, AZoneStartedShortlyBeforeAYearGivesItsTimesTheOriginalsOffsets) {
  struct Case {
    std::string observances;
    std::string why;
  };
  // On 1 January the southern zone is still in the summer begun the October before, so a later
  // start must also cover the change preceding the first year asked. The fifth-Sunday rule has
  // nothing in October 2007, 2008 or 2009: daylight time then lasts from March 2007 to 31 October
  // 2010, and the rule's latest earlier occurrence is in 2006.
  const Case cases[] = {
      {Observance("STANDARD", "16011104T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=11", "-0400", "-0500") +
           Observance("DAYLIGHT", "16010311T020000", "FREQ=YEARLY;BYDAY=2SU;BYMONTH=3", "-0500", "-0400"),
       "a zone's rules from 1601"},
      {Observance("STANDARD", "16010401T030000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=4", "+1030", "+0930") +
           Observance("DAYLIGHT", "16011001T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=10", "+0930", "+1030"),
       "summer across the new year, a half-hour zone"},
      {Observance("STANDARD", "16011028T030000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "+0200", "+0100") +
           Observance("DAYLIGHT", "16010325T020000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3", "+0100", "+0200") +
           Observance("STANDARD", "20090601T000000", "", "+0200", "+0300"),
       "a change of its own within the years asked"},
      {Observance("STANDARD", "16011028T030000", "FREQ=YEARLY;BYDAY=5SU;BYMONTH=10", "+0200", "+0100") +
           Observance("DAYLIGHT", "16010325T020000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3", "+0100", "+0200"),
       "a rule some years have no occurrence of"},
      {Observance("STANDARD", "16011231T230000", "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=31", "+0200", "+0100") +
           Observance("DAYLIGHT", "16010101T010000", "FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=1", "+0100", "+0200"),
       "changes on the turn of the year"},
      {Observance("STANDARD", "16011104T020000", "FREQ=YEARLY;INTERVAL=2;BYDAY=1SU;BYMONTH=11", "-0400", "-0500") +
           Observance("DAYLIGHT", "16010311T020000", "FREQ=YEARLY;BYDAY=2SU;BYMONTH=3", "-0500", "-0400"),
       "one rule of every other year, kept as it is"},
  };
  for (const auto& c : cases) {
    // The single change of June 2009 falls in the second year asked from 2008 and the first from
    // 2009; it is still to come for 1990 and long past for 2036.
    for (const int fromYear : {1990, 2008, 2009, 2036}) {
      const std::string text = "BEGIN:VTIMEZONE\r\nTZID:Test\r\n" + c.observances + "END:VTIMEZONE\r\n";
      const auto original = ZoneOf(icalcomponent_new_from_string(text.c_str()));
      // The original zone keeps its component and is still asked for offsets below, so the result
      // has to be a component of its own; otherwise both zones would free the same one.
      host::ComponentHandle moved = host::StartedShortlyBefore(icaltimezone_get_component(original.get()), fromYear);
      // Each case has at least one endless rule from 1601 to start later, so null is a failure
      // here, and the assertion stops before ZoneOf is given it.
      ASSERT_NE(moved, nullptr) << c.why;
      const auto later = ZoneOf(moved.release());
      ExpectSameOffsets(original.get(), later.get(), fromYear, c.why + " from " + std::to_string(fromYear));
    }
  }
}

// Null is the answer for a zone with nothing to move, not a sign of failure; a caller has to go on
// with the component it already has.
TEST(IcalZoneRules, AZoneWithNothingToStartLaterIsNotCopied) {
  struct Case {
    std::string observances;
    const char* why;
  };
  // For 2010, a rule from 2007 is already recent, an observance without a rule has nothing to step
  // through, and a rule with UNTIL in 1999 is left as it stands.
  const Case cases[] = {
      {Observance("STANDARD", "20071104T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=11", "-0400", "-0500"),
       "its rule starts within the years before"},
      {Observance("STANDARD", "16011104T020000", "", "-0400", "-0500"), "no rule"},
      {Observance("STANDARD", "16011104T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=11;UNTIL=19991107T060000Z", "-0400",
                  "-0500"),
       "a rule that ends"},
  };
  for (const auto& c : cases) {
    const std::string text = "BEGIN:VTIMEZONE\r\nTZID:Test\r\n" + c.observances + "END:VTIMEZONE\r\n";
    // No zone is made here, so this handle stays the component's owner.
    host::ComponentHandle zone(icalcomponent_new_from_string(text.c_str()));
    ASSERT_NE(zone, nullptr) << c.why;
    EXPECT_EQ(host::StartedShortlyBefore(zone.get(), 2010), nullptr) << c.why;
  }
}

}  // namespace

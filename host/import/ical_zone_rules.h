#pragma once
// The yearly rules of a VTIMEZONE's observances, without stepping through
// every year from their start: many programs start a zone's rules in 1601,
// so that stepping costs hundreds of occurrences for each rule, where the
// times of one file need a few years of them.
//
// A plain yearly rule (every year, no COUNT, UNTIL, BYSETPOS, BYWEEKNO or
// BYYEARDAY, not started on 29 February) has in each year the occurrences
// its BY parts pick from that year's calendar; a year's calendar is one of
// fourteen (leap or not, the weekday of 1 January). Other rules are stepped
// through as they are.

#include <libical/ical.h>

#include <cstddef>
#include <memory>
#include <optional>

namespace host {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentHandle = std::unique_ptr<icalcomponent, ComponentFree>;

// The occurrences of `rule` from `start` up to the end of `lastYear`, as
// the rule's iterator hands them out (the start among them), counted until
// they pass `limit`.
std::size_t CountOccurrences(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear,
                             std::size_t limit);

// At most how many occurrences `count` would find, told by the rule's BY
// parts alone (each picks a few days of a year); nothing for a rule that
// is not plain yearly.
std::optional<std::size_t> MostOccurrences(const icalrecurrencetype& rule, const icaltimetype& start, int lastYear);

// A copy of `vtimezone` that gives every time from the start of `fromYear`
// on the offset the original gives it: each observance of one plain yearly
// rule starts at its last occurrence before the year before `fromYear`,
// the rest as they are. Nothing when no observance would start later.
ComponentHandle StartedShortlyBefore(icalcomponent* vtimezone, int fromYear);

}  // namespace host

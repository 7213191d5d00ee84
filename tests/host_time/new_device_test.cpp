// The settings a new device takes beyond its fixture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/fixtures/new_device.h"

namespace {

using nlohmann::json;

// Checks how a fixture is completed from the command line's choices and the host's zone before a
// device is made. For the zone, the fixture comes first, then --time-zone, then the host; the
// phone choice is added only where the fixture has neither a phone setting nor lines. Each case
// compares both the changed fixture and the notes for the user. A null timeZone here means that
// the option was not given.
host::NewDeviceChoices Choose(const char* timeZone, bool phone) {
  host::NewDeviceChoices choices;
  if (timeZone) choices.timeZone = timeZone;
  choices.phone = phone;
  return choices;
}

TEST(NewDevice, ChoicesFillWhatTheFixtureLeavesOpen) {
  const host::HostZone tokyo{"Asia/Tokyo", ""};
  // A host zone with a note. The note must be passed on when this zone is used, and dropped when
  // the fixture or --time-zone decides.
  const host::HostZone unnamed{"UTC", "TZ \"x\" names no time zone the device knows: the device keeps UTC"};
  struct Case {
    json fixture;
    host::NewDeviceChoices choices;
    host::HostZone hostZone;
    json expected;
    std::vector<std::string> notes;
    const char* why;
  };
  // A --time-zone that loses to the fixture is reported, while a phone choice that loses is
  // dropped without a note. The order of keys in the expected objects does not matter, as JSON
  // objects compare by content.
  const std::vector<Case> cases = {
      {json::object(), Choose(nullptr, false), tokyo, {{"timeZone", "Asia/Tokyo"}}, {}, "the host's zone"},
      {json::object(), Choose(nullptr, false), unnamed, {{"timeZone", "UTC"}}, {unnamed.note}, "the host names no zone: said"},
      {json::object(), Choose("America/New_York", false), unnamed, {{"timeZone", "America/New_York"}}, {},
       "--time-zone before the host's, which is not looked at"},
      {{{"timeZone", "Europe/Berlin"}}, Choose(nullptr, false), unnamed, {{"timeZone", "Europe/Berlin"}}, {}, "the fixture's zone"},
      {{{"timeZone", "Europe/Berlin"}},
       Choose("America/New_York", false),
       tokyo,
       {{"timeZone", "Europe/Berlin"}},
       {"--time-zone America/New_York: the fixture's timeZone \"Europe/Berlin\" is kept"},
       "the fixture wins over --time-zone, and says so"},
      {json::object(), Choose(nullptr, true), tokyo, {{"timeZone", "Asia/Tokyo"}, {"phone", true}}, {}, "a phone"},
      {{{"phone", false}}, Choose(nullptr, true), tokyo, {{"timeZone", "Asia/Tokyo"}, {"phone", false}}, {},
       "the fixture's phone setting wins"},
      {{{"lines", json::array()}}, Choose(nullptr, true), tokyo, {{"timeZone", "Asia/Tokyo"}, {"lines", json::array()}},
       {}, "lines of the fixture's own: no phone key beside them"},
      {json::array({1}), Choose("America/New_York", true), tokyo, json::array({1}), {},
       "a fixture that is no object is left for the fixture writer to refuse"},
  };
  for (const auto& c : cases) {
    // AddNewDeviceSettings changes the fixture in place, so each case works on a copy of its
    // constant row.
    json fixture = c.fixture;
    EXPECT_EQ(host::AddNewDeviceSettings(fixture, c.choices, c.hostZone), c.notes) << c.why;
    // Must follow the call above, which fills in the copy; the notes alone would not show a wrong
    // or extra key.
    EXPECT_EQ(fixture, c.expected) << c.why;
  }
}

}  // namespace

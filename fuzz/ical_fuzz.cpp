// The iCalendar reader on any bytes, in one of a few device zones: every
// appointment's and task's texts are well-formed and its dates ones the
// store converts; every event or task not taken, and every part of a kept
// one that is left out, is named with a reason. A
// second reading gives the same items and keys (the zone lookups and the
// calendar library keep state between readings, and the keys are what keeps
// a second import from adding an item again).
//
// Input: the first byte chooses the device's zone; the rest is the file.

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/import_checks.h"
#include "host/import/ical.h"

namespace {

using fuzzing::Expect;

// Zones with and without daylight saving, a half-hour one, one far east.
constexpr const char* kZones[] = {"UTC", "Europe/Berlin", "America/New_York", "Australia/Adelaide",
                                  "Pacific/Kiritimati"};

std::vector<std::string> ReadAsCalendar(std::string_view bytes, const std::string& zone) {
  auto read = fuzzing::ReadPimItems(bytes, [&](auto onItem, auto onSkipped, auto onNoted) {
    return host::ReadCalendarItems(bytes, zone, onItem, onSkipped, onNoted);
  });
  // libical keeps the texts it hands out in a ring of a few thousand
  // buffers, each freed only when the ring comes round to it again. Left
  // there, every input would end with more allocations than it freed, and
  // libFuzzer would search the whole heap for a leak after each one.
  icalmemory_free_ring();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string zone = kZones[data[0] % std::size(kZones)];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto read = ReadAsCalendar(bytes, zone);
  Expect(ReadAsCalendar(bytes, zone) == read);
  return 0;
}

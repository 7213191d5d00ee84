#pragma once
// The programs' time zones come from a module of their own (finder-zones.so:
// beside the program in a build folder, in the vorel-find folder of the
// library folder once installed), loaded the first time a zone is asked
// for that the built-in table of names does not answer. It holds ICU's
// zones and takes ICU's calendar library with it, which a search that
// converts no time so never maps.

#include <cstddef>
#include <cstdint>

namespace host {

// What the module offers; its one exported function hands out this table.
struct ZoneModuleEntries {
  bool (*isKnown)(const char* zone, std::size_t length);
  // False when the zone is unknown; else the offset in `offsetMs`.
  bool (*offset)(const char* zone, std::size_t length, int64_t ms, bool local, int64_t* offsetMs);
};

}  // namespace host

#define VF_ZONE_MODULE_ENTRY "vf_zone_module_entries"

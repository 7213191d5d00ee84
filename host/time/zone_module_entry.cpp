// The exported side of finder-zones.so: ICU's zones behind a table of plain
// functions.
#include <string>

#include "host/time/icu_zones.h"
#include "host/time/zone_module.h"

namespace {

bool IsKnown(const char* zone, std::size_t length) { return host::icu_zones::IsKnown(std::string(zone, length)); }

bool Offset(const char* zone, std::size_t length, int64_t ms, bool local, int64_t* offsetMs) {
  const auto offset = host::icu_zones::Offset(std::string(zone, length), ms, local);
  if (!offset) return false;
  *offsetMs = *offset;
  return true;
}

constexpr host::ZoneModuleEntries kEntries{IsKnown, Offset};

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::ZoneModuleEntries* vf_zone_module_entries() {
  return &kEntries;
}

// ICU's zones for the two programs, through finder-zones.so: linked into a
// program in place of icu_zones.cpp, so that ICU's calendar library is
// loaded with the module, on the first zone asked for, and not at start.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "host/program_module.h"
#include "host/time/icu_zones.h"
#include "host/time/zone_module.h"

namespace host::icu_zones {

namespace {

constexpr const char* kModuleFile = "finder-zones.so";

struct LoadedModule {
  ModuleHandle handle;
  const ZoneModuleEntries* entries = nullptr;
};

// A module that cannot be loaded is said once; every zone is then unknown.
LoadedModule Load() {
  LoadedModule module;
  const auto path = host::ProgramModulePath(kModuleFile, FINDER_ZONE_MODULE_DIR);
  // Never unmapped, not even by the closing at exit: ICU keeps its zone data
  // in caches of its own until the process ends, and they stay reachable.
  module.handle = ModuleHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  if (!module.handle) {
    const char* reason = dlerror();
    std::fprintf(stderr, "cannot load the time zone module %s%s%s\n", path.c_str(), reason ? ": " : "",
                 reason ? reason : "");
    return module;
  }
  using Entry = const ZoneModuleEntries* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module.handle.get(), VF_ZONE_MODULE_ENTRY));
  if (entry) module.entries = entry();
  if (!module.entries) std::fprintf(stderr, "the time zone module %s offers no zones\n", path.c_str());
  return module;
}

// Loaded once: its zones are kept open until the process ends.
const ZoneModuleEntries* Entries() {
  static const LoadedModule module = Load();
  return module.entries;
}

}  // namespace

bool IsKnown(const std::string& zone) {
  const auto* entries = Entries();
  return entries && entries->isKnown(zone.data(), zone.size());
}

std::optional<int64_t> Offset(const std::string& zone, int64_t ms, bool local) {
  const auto* entries = Entries();
  int64_t offsetMs = 0;
  if (!entries || !entries->offset(zone.data(), zone.size(), ms, local, &offsetMs)) return std::nullopt;
  return offsetMs;
}

}  // namespace host::icu_zones

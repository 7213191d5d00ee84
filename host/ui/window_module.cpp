#include "host/ui/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "host/program_module.h"

namespace host::ui {

namespace {

constexpr const char* kModuleFile = "finder-window.so";

struct LoadedModule {
  ModuleHandle handle;
  const WindowModuleEntries* entries = nullptr;
  std::string error;
};

LoadedModule Load() {
  LoadedModule module;
  const auto path = host::ProgramModulePath(kModuleFile, FINDER_WINDOW_MODULE_DIR);
  module.handle = ModuleHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!module.handle) {
    const char* reason = dlerror();
    module.error = "cannot load the window module " + path.string() + (reason ? std::string(": ") + reason : "");
    return module;
  }
  using Entry = const WindowModuleEntries* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module.handle.get(), VF_WINDOW_MODULE_ENTRY));
  if (entry) module.entries = entry();
  if (!module.entries) module.error = "the window module " + path.string() + " offers no window";
  return module;
}

}  // namespace

const WindowModuleEntries* LoadWindowModule(std::string& error) {
  // Loaded once: what it hands out may live as long as the process.
  static const LoadedModule module = Load();
  if (!module.entries) error = module.error;
  return module.entries;
}

}  // namespace host::ui

#include "host/ui/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace host::ui {

namespace {

constexpr const char* kModuleFile = "finder-window.so";

struct ModuleCloser {
  void operator()(void* handle) const { dlclose(handle); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

// The module sits beside the running program in a build folder; an
// installed program finds it in its own folder of the library tree, named
// relative to the program's folder (FINDER_WINDOW_MODULE_DIR) so that the
// installed tree works wherever its prefix puts it.
std::filesystem::path ModulePath() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kModuleFile;
  const auto beside = program.parent_path() / kModuleFile;
  if (std::filesystem::exists(beside, error)) return beside;
  const std::filesystem::path installed = std::filesystem::path(FINDER_WINDOW_MODULE_DIR) / kModuleFile;
  if (installed.is_absolute()) return installed;
  return (program.parent_path() / installed).lexically_normal();
}

struct LoadedModule {
  ModuleHandle handle;
  const WindowModuleEntries* entries = nullptr;
  std::string error;
};

LoadedModule Load() {
  LoadedModule module;
  const auto path = ModulePath();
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

#pragma once
// A module of the programs (the window system, the time zones), loaded with
// dlopen on first use: the handle that closes it, and where it is found.

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace host {

struct ModuleCloser {
  void operator()(void* handle) const { dlclose(handle); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

// The module `file` sits beside the running program in a build folder; an
// installed program finds it in its own folder of the library tree,
// `installedDir`, named relative to the program's folder so that the
// installed tree works wherever its prefix puts it (or absolute).
inline std::filesystem::path ProgramModulePath(const char* file, const char* installedDir) {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return file;
  const auto beside = program.parent_path() / file;
  if (std::filesystem::exists(beside, error)) return beside;
  const std::filesystem::path installed = std::filesystem::path(installedDir) / file;
  if (installed.is_absolute()) return installed;
  return (program.parent_path() / installed).lexically_normal();
}

}  // namespace host

#pragma once
// This edition's program, for the tests built for one edition (the edition
// header decides which): where the build puts it and how a scripted session
// of it starts.

#include <filesystem>
#include <string>
#include <vector>

#include "core/edition.h"
#include "host/device_reader/device_reader.h"
#include "host/fs/host_path.h"
#include "tests/support/program_session.h"
#include "tests/support/test_device.h"

namespace testing_support {

inline std::filesystem::path EditionProgram() {
  return BuiltProgram("launcher/" + std::string(Edition::programName));
}

// The host folder of this edition's program folder on the device in
// `deviceRoot`, as its device.json names it (where option.dat is kept);
// empty when the device cannot be read.
inline std::filesystem::path EditionProgramFolder(const std::filesystem::path& deviceRoot) {
  std::string error;
  const auto device = host::OpenDevice(deviceRoot, error);
  if (!device) return {};
  const auto relative = host::DeviceRelativePath(device->settings.ProgramFileOf(Edition::programName));
  if (!relative) return {};
  return device->FileSystemRoot() / relative->parent_path();
}

// This edition's program with `arguments`.
inline ProgramStart EditionProgramWith(const std::vector<std::string>& arguments) {
  ProgramStart start{EditionProgram().string()};
  start.argv.insert(start.argv.end(), arguments.begin(), arguments.end());
  return start;
}

// This edition's program on the device in `deviceRoot`, reading its script
// from standard input.
inline ProgramStart ScriptedProgram(const std::filesystem::path& deviceRoot) {
  return EditionProgramWith({"--device", deviceRoot.string(), "--script", "-"});
}

// Runs `script` (one command a line) to its end on the device in `deviceRoot`.
inline Session RunScript(const std::filesystem::path& deviceRoot, const std::vector<std::string>& script) {
  ProgramSession program(ScriptedProgram(deviceRoot));
  for (const auto& line : script) program.Send(line);
  program.Finish();
  return program.Result();
}

}  // namespace testing_support

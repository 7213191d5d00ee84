/*
 * Works out which device folder a program will use, from its argv and the environment it is given.
 * ProgramSession asks this before it starts a program, so that it can compare the folder
 * afterwards. The file name of argv[0] decides the route: finder-device names the folder by
 * position, other programs by --device, and two of them fall back on a default folder.
 */
#include "tests/support/named_device.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> DeviceToolFolder(const std::vector<std::string>& argv) {
  const std::string commands[] = {"create", "import", "sample"};
  if (argv.size() < 3 || std::find(std::begin(commands), std::end(commands), argv[1]) == std::end(commands))
    return std::nullopt;
  return fs::path(argv[2]);
}

std::optional<fs::path> DeviceOption(const std::vector<std::string>& argv) {
  // The search begins behind argv[0], which must exist; DeviceNamedBy has turned an empty argv
  // away before.
  const auto option = std::find(argv.begin() + 1, argv.end(), "--device");
  if (option == argv.end() || option + 1 == argv.end()) return std::nullopt;
  return fs::path(*(option + 1));
}

// The variable as the started program sees it.
std::optional<std::string> ProgramEnvironment(const ProgramStart& start, const std::string& name) {
  // `set` comes before `unset`, because a variable in both still reaches the program with its
  // `set` value.
  for (const auto& entry : start.set)
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  if (std::find(start.unset.begin(), start.unset.end(), name) != start.unset.end()) return std::nullopt;
  if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
  return std::nullopt;
}

// Only a data folder a test names: the one of the user running the tests
// may be shared with other runs.
std::optional<fs::path> DefaultDevice(const ProgramStart& start, const std::string& program) {
  const auto data = ProgramEnvironment(start, "XDG_DATA_HOME");
  if (!data) return std::nullopt;
  const fs::path device = fs::path(*data) / "vorel-find" / program / "sample-device";
  std::error_code ec;
  // With `ec` a folder that cannot be looked at counts as no device instead of throwing.
  if (!fs::exists(device / "device.json", ec)) return std::nullopt;
  return device;
}

}  // namespace

std::optional<fs::path> DeviceNamedBy(const ProgramStart& start) {
  if (start.argv.empty()) return std::nullopt;
  const std::string program = fs::path(start.argv[0]).filename().string();
  if (program == "finder-device") return DeviceToolFolder(start.argv);
  if (auto named = DeviceOption(start.argv)) return named;
  if (program == "finder" || program == "finder-legacy") return DefaultDevice(start, program);
  return std::nullopt;
}

}  // namespace testing_support

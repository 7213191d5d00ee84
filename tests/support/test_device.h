#pragma once
// A device made from a fixture in a temporary folder, current for the life of
// the object (the platform calls reach it).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device/device.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class TestDevice {
 public:
  // Builds the device; a bad fixture fails the current test (see Ok()).
  explicit TestDevice(const nlohmann::json& fixture = nlohmann::json::object());

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Fs() const { return root_ / "fs"; }
  // The host path of a device path given in UTF-8 ("\\a\\b").
  std::filesystem::path HostPath(const std::string& devicePath) const;

 private:
  TempDir temp_;
  std::filesystem::path root_;
  bool ok_ = false;
  std::string error_;
  std::unique_ptr<host::ScopedDevice> current_;
};

// A program of this build, by its path below the build folder
// ("tools/finder-device", "launcher/finder").
std::filesystem::path BuiltProgram(const std::string& relativePath);

// A device made by the device tool in `dir`/device from the fixture text
// `fixtureJson` (written to `dir`/fixture.json) and opened; nothing, with
// the tool's or the opening's message in `error`, when either fails.
std::optional<host::Device> DeviceMadeByTool(const std::string& fixtureJson, const std::filesystem::path& dir,
                                             std::string& error);

// Runs the device tool (built beside the tests) with `arguments`; its exit
// code, and in `output` what it printed (standard output, then standard error).
int RunDeviceTool(const std::vector<std::string>& arguments, std::string* output = nullptr);

}  // namespace testing_support

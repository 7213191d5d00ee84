/*
 * Turns fixtures into device folders for tests in two ways. TestDevice builds and opens one inside
 * the test process and keeps it current, while DeviceMadeByTool has the separate device tool build
 * it and then opens the result. Both report a failure through an error text, but only TestDevice
 * also fails the running test.
 */
#include "tests/support/test_device.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/device_reader/device_reader.h"
#include "host/fixtures/fixture.h"
#include "tests/support/program_session.h"

namespace testing_support {

TestDevice::TestDevice(const nlohmann::json& fixture) : root_(temp_.Path() / "device") {
  ok_ = host::CreateDeviceFromFixture(fixture, root_, error_);
  EXPECT_TRUE(ok_) << error_;
  // Leaves no device current, so a test should ask Ok() before it goes on.
  if (!ok_) return;
  auto device = host::OpenDevice(root_, error_);
  ok_ = device.has_value();
  EXPECT_TRUE(ok_) << error_;
  if (ok_) current_ = std::make_unique<host::ScopedDevice>(std::move(*device));
}

std::filesystem::path TestDevice::HostPath(const std::string& devicePath) const {
  // A path that has no relative form here answers the fs folder itself.
  auto relative = host::FixtureDevicePath(devicePath);
  return relative ? Fs() / *relative : Fs();
}

std::filesystem::path BuiltProgram(const std::string& relativePath) {
  return std::filesystem::path(FINDER_BUILD_DIR) / relativePath;
}

std::optional<host::Device> DeviceMadeByTool(const std::string& fixtureJson, const std::filesystem::path& dir,
                                             std::string& error) {
  const auto fixture = dir / "fixture.json";
  // The temporary stream closes here, so the tool finds the complete text.
  std::ofstream(fixture) << fixtureJson;
  if (RunDeviceTool({"create", (dir / "device").string(), "--from", fixture.string()}, &error) != 0)
    return std::nullopt;
  return host::OpenDevice(dir / "device", error);
}

int RunDeviceTool(const std::vector<std::string>& arguments, std::string* output) {
  ProgramStart start{BuiltProgram("tools/finder-device").string()};
  start.argv.insert(start.argv.end(), arguments.begin(), arguments.end());
  start.mayChangeDeviceBecause = "the device tool makes devices and imports into them";
  // A new device takes the host's zone: the same for every machine.
  start.set = {"TZ=UTC"};
  const Session run = RunProgram(start);
  if (output) *output = run.output + run.errors;
  return run.exitCode;
}

}  // namespace testing_support

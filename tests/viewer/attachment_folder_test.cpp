// The device tool makes the attachment folder as the device's messaging
// application would: on every device with message stores and messaging, the
// sample included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using testing_support::RunDeviceTool;
using testing_support::TempDir;

// Builds devices with the device tool and checks on the host whether the mail attachment folder is
// among their files. One test feeds the tool a JSON fixture per case, the other uses the tool's
// own sample. Both look for kFolder below the device's directory, inside a temporary directory of
// their own.
const std::filesystem::path kFolder =
    std::filesystem::path("fs") / "Program Files" / "Connections" / "Mail Attachments";

TEST(AttachmentFolderTest, MadeOnDevicesWithMessageStoresOnly) {
  const struct {
    const char* what;
    json fixture;
    bool made;
  } cases[] = {
      {"no message stores", json::object(), false},
      {"message stores", {{"stores", json::array()}}, true},
      {"stores and messaging available", {{"stores", json::array()}, {"messaging", "available"}}, true},
      {"stores without messaging", {{"stores", json::array()}, {"messaging", "unavailable"}}, false},
      {"the folder already given",
       {{"stores", json::array()},
        {"files", {{{"path", "\\Program Files\\Connections\\Mail Attachments\\a.txt"}, {"text", "kept"}}}}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir temp;
    // The unnamed stream is closed at the end of this statement, so the fixture is complete on
    // disk before the tool reads it.
    std::ofstream(temp.Path() / "fixture.json") << c.fixture.dump();
    const auto device = temp.Path() / "device";
    std::string output;
    ASSERT_EQ(RunDeviceTool({"create", device.string(), "--from", (temp.Path() / "fixture.json").string()}, &output), 0)
        << output;
    // A missing path answers false here without an error, so the cases that expect no folder need
    // no separate check.
    EXPECT_EQ(std::filesystem::is_directory(device / kFolder), c.made);
  }
}

TEST(AttachmentFolderTest, TheSampleDeviceHasIt) {
  TempDir temp;
  std::string output;
  ASSERT_EQ(RunDeviceTool({"sample", (temp.Path() / "device").string()}, &output), 0) << output;
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "device" / kFolder));
}

}  // namespace

// The "files" section of a fixture, through finder-device create and in
// process.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/fixtures/fixture.h"
#include "host/time/civil_time.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunDeviceTool;
using testing_support::TempDir;

// The tests write a fixture as JSON, have a device made from it and look at the resulting folder
// with plain host calls. Tests of the tool's behaviour run its create command through
// CreateWithTool or RunDeviceTool and check exit code, output and what is left on disk. The test
// of links, FIFOs and local times builds its device in process with TestDevice, and the base64
// test calls the decoder directly. ReadHostFile and ModifiedSeconds read back content and times;
// expected times come from UtcSeconds.
std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mtime of a host path as Unix seconds (a link's own).
int64_t ModifiedSeconds(const fs::path& path) {
  // lstat keeps a link's own time apart from its target's. The braces zero the struct, so a failed
  // call is reported and the function returns 0 rather than stray memory.
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mtim.tv_sec;
}

// Takes UTC, so a test with another zone converts by hand: 08:09 in a Berlin winter is passed as
// 7, 9.
int64_t UtcSeconds(int year, int month, int day, int hour, int minute) {
  return host::CivilToUnixSeconds({year, month, day, hour, minute, 0, 0});
}

// Runs finder-device create on `fixture`; the tool's exit code and output.
int CreateWithTool(const TempDir& temp, const json& fixture, const fs::path& device, std::string& output) {
  // The fixture lies beside the device folder, so a check for leftovers in the temporary folder
  // has to leave out the name "fixture.json".
  const fs::path file = temp.Path() / "fixture.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool opens it.
  std::ofstream(file) << fixture.dump(2);
  return RunDeviceTool({"create", device.string(), "--from", file.string()}, &output);
}

TEST(FilesFixture, ToolBuildsTheDevice) {
  TempDir temp;
  // The raw string passes both backslashes on to the JSON parser, which makes one of them: the
  // first path is \My Documents\Budget.doc. The three entries cover text with a time, base64
  // without one, and a folder.
  const json fixture = json::parse(R"({
    "screen": {"width": 240, "height": 320},
    "timeZone": "UTC",
    "programFile": "\\Program Files\\Vorel Find\\finder.exe",
    "files": [
      {"path": "\\My Documents\\Budget.doc", "text": "any text", "modified": "2008-01-05T07:09:00"},
      {"path": "\\Windows\\pocket.htm", "base64": "PGI+Q29udGFjdHM8L2I+"},
      {"path": "\\Empty Folder", "dir": true}
    ]
  })");
  const fs::path device = temp.Path() / "device";
  std::string output;
  // The checks below read from the new device, so the test stops here with the tool's output if
  // there is none.
  ASSERT_EQ(CreateWithTool(temp, fixture, device, output), 0) << output;
  const fs::path files = device / "fs";
  EXPECT_EQ(ReadHostFile(files / "My Documents" / "Budget.doc"), "any text");
  EXPECT_EQ(ModifiedSeconds(files / "My Documents" / "Budget.doc"), UtcSeconds(2008, 1, 5, 7, 9));
  EXPECT_EQ(ReadHostFile(files / "Windows" / "pocket.htm"), "<b>Contacts</b>");
  EXPECT_EQ(ModifiedSeconds(files / "Windows" / "pocket.htm"), UtcSeconds(2008, 1, 1, 12, 0));  // the default
  EXPECT_TRUE(fs::is_directory(files / "Empty Folder"));
  EXPECT_TRUE(fs::is_empty(files / "Empty Folder"));
  EXPECT_TRUE(fs::exists(device / "device.json"));
}

// Each row must fail with a message that holds the given part. Rows whose second entry is at
// fault, such as \ok followed by \..\escape.txt, show that the index counts from 0 and that a good
// entry before the bad one is not left behind.
TEST(FilesFixture, BadEntriesNameTheirKeyAndLeaveNoDevice) {
  struct Case {
    const char* why;
    const char* files;
    const char* message;
  } cases[] = {
      {"unknown key", R"([{"path": "\\a", "colour": "red"}])", "files[0]: unknown key \"colour\""},
      {"path of the wrong type", R"([{"path": 7}])", "files[0].path: expected string"},
      {"dir of the wrong type", R"([{"path": "\\a", "dir": "yes"}])", "files[0].dir: expected boolean"},
      {"entry of the wrong type", R"(["\\a"])", "files[0]: expected object"},
      {"section of the wrong type", R"({"path": "\\a"})", "files: expected array"},
      {"path outside the device", R"([{"path": "\\ok"}, {"path": "\\..\\escape.txt"}])", "files[1].path"},
      {"path without the root", R"([{"path": "My Documents\\a.txt"}])", "files[0].path"},
      {"a name a device cannot hold", R"([{"path": "\\a:b"}])", "files[0].path"},
      {"the root itself", R"([{"path": "\\", "text": "x"}])", "files[0].path"},
      {"no path", R"([{"text": "x"}])", "files[0].path: missing"},
      {"bad base64", R"([{"path": "\\a", "base64": "PGI+Q2*"}])", "files[0].base64"},
      {"base64 without padding", R"([{"path": "\\a", "base64": "PGI"}])", "files[0].base64"},
      {"text and base64", R"([{"path": "\\a", "text": "x", "base64": "eA=="}])", "files[0]: give one of"},
      {"a folder with content", R"([{"path": "\\a", "dir": true, "text": "x"}])", "files[0]: give one of"},
      {"bad time", R"([{"path": "\\a", "modified": "5 January 2008"}])", "files[0].modified"},
      {"a file where a folder must go", R"([{"path": "\\a"}, {"path": "\\a\\b"}])", "files[1].path"},
      {"the same path twice", R"([{"path": "\\p", "text": "a"}, {"path": "\\p", "text": "b"}])",
       "files[1].path: the same path as files[0]"},
      // Writing the text would wait for a reader of the FIFO.
      {"text at the path of a FIFO", R"([{"path": "\\p", "fifo": true}, {"path": "\\p", "text": "x"}])",
       "files[1].path: the same path as files[0]"},
      {"a folder twice", R"([{"path": "\\d", "dir": true}, {"path": "\\d", "dir": true}])",
       "files[1].path: the same path as files[0]"},
  };
  for (const auto& c : cases) {
    // Adds the row's reason to a failure below, which would otherwise not tell which row it came
    // from.
    SCOPED_TRACE(c.why);
    TempDir temp;
    const fs::path device = temp.Path() / "device";
    std::string output;
    // The inner pair starts with a string, so the JSON library reads the braces as an object with
    // the key "files", not as an array.
    json fixture = {{"files", json::parse(c.files)}};
    // A nonzero exit code alone would also pass if the tool failed for another reason; the message
    // check ties the failure to the entry.
    EXPECT_NE(CreateWithTool(temp, fixture, device, output), 0);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    // Nothing is left: neither the device nor its staging folder.
    std::size_t left = 0;
    // The comparison adds 0 or 1, so the sum counts everything but the fixture itself, whatever a
    // leftover is called.
    for (const auto& item : fs::directory_iterator(temp.Path())) left += item.path().filename() != "fixture.json";
    EXPECT_EQ(left, 0u);
  }
}

// A fixture file that is no regular file is refused at once: a FIFO would
// block the tool.
TEST(FilesFixture, OnlyARegularFileIsReadAsTheFixture) {
  TempDir temp;
  const fs::path fifo = temp.Path() / "fifo.json";
  // Without the FIFO the first round would only test a path that does not exist, so the test stops
  // here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Two things that are no regular file: the FIFO, which nobody writes to, so that a plain
  // blocking open for reading would hang, and the temporary folder itself.
  for (const fs::path& fixture : {fifo, temp.Path()}) {
    SCOPED_TRACE(fixture.string());
    std::string output;
    // Calls the tool directly because CreateWithTool would write a regular fixture file of its
    // own. The exit code must be exactly 1, where the other tests ask only for nonzero.
    EXPECT_EQ(RunDeviceTool({"create", (temp.Path() / "device").string(), "--from", fixture.string()}, &output), 1);
    EXPECT_NE(output.find("not a regular file"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(temp.Path() / "device"));
  }
}

// The fixture's own links lead out of the device: nothing is ever written
// through one, and a failed create leaves the outside as it was.
TEST(FilesFixture, NothingIsWrittenThroughTheFixturesLinks) {
  // This folder plays the part of the host outside the device. It lives through all cases and must
  // hold nothing but host.txt after each of them.
  TempDir outside;
  const fs::path hostFile = outside.Path() / "host.txt";
  std::string climb;
  // Going up from the root stays at the root, so too many steps do no harm: from a folder 5 deep,
  // 5 steps reach the root and 19 change nothing. The rest of the path then leads down to the
  // outside folder, which is why its leading slash is dropped.
  for (int i = 0; i < 24; ++i) climb += "../";
  climb += outside.Path().relative_path().string();
  const std::string out = outside.Path().string();
  const char* kThroughALink = "the path runs through a link";
  // In the rows about a place below a link, the first entry makes \L a link out of the device and
  // the second tries to put something beneath it. Text at \L itself is refused as a repeated path
  // instead. The last row has one entry and must succeed, with the outside still unchanged.
  const struct {
    const char* why;
    json files;
    const char* message;  // nothing: the device is made
  } cases[] = {
      {"a file below a link", {{{"path", "\\L"}, {"link", out}}, {{"path", "\\L\\evil.txt"}, {"text", "x"}}}, kThroughALink},
      {"a file below a climbing link",
       {{{"path", "\\L"}, {"link", climb}}, {{"path", "\\L\\evil.txt"}, {"text", "x"}}},
       kThroughALink},
      {"folders below a link", {{{"path", "\\L"}, {"link", out}}, {{"path", "\\L\\a\\b.txt"}, {"text", "x"}}}, kThroughALink},
      {"a folder entry below a link", {{{"path", "\\L"}, {"link", out}}, {{"path", "\\L\\a"}, {"dir", true}}}, kThroughALink},
      {"a FIFO below a link", {{{"path", "\\L"}, {"link", out}}, {{"path", "\\L\\f"}, {"fifo", true}}}, kThroughALink},
      {"a link below a link", {{{"path", "\\L"}, {"link", out}}, {{"path", "\\L\\l"}, {"link", "x"}}}, kThroughALink},
      {"text at a link to a host file",
       {{{"path", "\\L"}, {"link", hostFile.string()}}, {{"path", "\\L"}, {"text", "x"}}},
       "the same path as files[0]"},
      // The device's messaging folder and the user manual are not made there either.
      {"the program folder a link", {{{"path", "\\Program Files"}, {"link", out}}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Written anew for each case, since opening truncates the file: damage done by one case cannot
    // make the next one fail.
    std::ofstream(hostFile) << "host";
    TempDir temp;
    const fs::path device = temp.Path() / "device";
    std::string output;
    const json fixture = {{"files", c.files}, {"stores", json::array()}};
    // Compares two truth values: the tool must succeed exactly when the row has no message.
    EXPECT_EQ(CreateWithTool(temp, fixture, device, output) == 0, c.message == nullptr) << output;
    if (c.message) {
      EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    // Lists the outside at every depth, so a folder made through a link shows up as well as a
    // file.
    std::vector<std::string> left;
    for (const auto& item : fs::recursive_directory_iterator(outside.Path())) left.push_back(item.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"host.txt"});
    // The listing cannot show text written through a link to host.txt, as the name stays the same;
    // only the content tells.
    EXPECT_EQ(ReadHostFile(hostFile), "host");
  }
}

TEST(FilesFixture, LinksFifosEscapedNamesAndLocalTimes) {
  // The bytes EF 9D 9C are U+F75C, the escape whose low byte 5C is the backslash. The literal is
  // split after \x9c because the b that follows would be read as another hex digit. No entry makes
  // \d itself; it comes from the paths below it.
  const json fixture = {
      {"timeZone", "Europe/Berlin"},
      {"files", json::array({
                    {{"path", "\\d\\a\xef\x9d\x9c" "b.txt"}, {"text", "escaped backslash"}},
                    {{"path", "\\d\\winter.txt"}, {"modified", "2008-01-05T08:09:00"}},
                    {{"path", "\\d\\utc.txt"}, {"modified", "2008-07-01T10:00:00Z"}},
                    {{"path", "\\d\\loop"}, {"link", "."}, {"modified", "2008-03-01T00:00:00"}},
                    {{"path", "\\d\\x.htm"}, {"fifo", true}},
                    {{"path", "\\d\\empty.htm"}},
                })},
  };
  testing_support::TestDevice device(fixture);
  ASSERT_TRUE(device.Ok()) << device.Error();
  const fs::path d = device.Fs() / "d";
  EXPECT_EQ(ReadHostFile(d / "a\\b.txt"), "escaped backslash");
  EXPECT_EQ(ModifiedSeconds(d / "winter.txt"), UtcSeconds(2008, 1, 5, 7, 9));  // UTC+1 in winter
  // The Z marks the time as UTC, so Berlin's two summer hours are not taken off: 10:00 stays 10:00
  // and does not become 08:00.
  EXPECT_EQ(ModifiedSeconds(d / "utc.txt"), UtcSeconds(2008, 7, 1, 10, 0));
  EXPECT_TRUE(fs::is_symlink(d / "loop"));
  EXPECT_EQ(fs::read_symlink(d / "loop"), ".");
  // Midnight on 1 March in Berlin is 23:00 UTC the day before, the 29th in the leap year 2008. The
  // link points to its own folder, so following it would read the time of d instead.
  EXPECT_EQ(ModifiedSeconds(d / "loop"), UtcSeconds(2008, 2, 29, 23, 0));
  EXPECT_TRUE(fs::is_fifo(d / "x.htm"));
  EXPECT_EQ(fs::file_size(d / "empty.htm"), 0u);
}

// Only strict standard base64 decodes: a lenient decoder would take a typo
// in a fixture for other bytes.
TEST(FilesFixture, DecodesOnlyStrictBase64) {
  // "AP/+" stands for the values 0, 15, 63 and 62, whose 24 bits are 00 FF FE; its expected string
  // needs the length 3 because it starts with a zero byte. In "eB==" the B is 000001: two bits
  // finish the byte and the four left over are not zero, so it is refused where "eA==" passes.
  const struct {
    const char* why;
    const char* text;
    std::optional<std::string> bytes;  // nothing: refused
  } cases[] = {
      {"empty", "", std::string()},
      {"one byte, two padding signs", "eA==", std::string("x")},
      {"two bytes, one padding sign", "eHk=", std::string("xy")},
      {"three bytes, no padding", "eHl6", std::string("xyz")},
      {"every byte value of the alphabet's ends", "AP/+", std::string("\x00\xff\xfe", 3)},
      {"no padding", "eA", std::nullopt},
      {"bits set past the last byte", "eB==", std::nullopt},
      {"bits set past the last two bytes", "eHl=", std::nullopt},
      {"three padding signs", "e===", std::nullopt},
      {"only padding", "====", std::nullopt},
      {"padding inside", "eA==eA==", std::nullopt},
      {"a blank inside", "e A=", std::nullopt},
      {"a line break at the end", "eHl6\n", std::nullopt},
      {"a character outside the alphabet", "eH-6", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Starting with other content shows that decoding replaces the string and does not append; for
    // the empty text it must end up empty.
    std::string bytes = "untouched";
    const bool decoded = host::DecodeBase64(c.text, bytes);
    // Stops on a mismatch, as the next check would otherwise read an expected value that is not
    // there.
    ASSERT_EQ(decoded, c.bytes.has_value());
    if (decoded) {
      EXPECT_EQ(bytes, *c.bytes);
    }
  }
}

}  // namespace

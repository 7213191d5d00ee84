// What a search leaves and loads: the command-line search and a headless
// session without a picture map none of the window libraries, a search leaves
// the device folder as it found it, and a store whose tables lack a column
// reads that column as not set.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/edition.h"
#include "tests/shell/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using testing_support::TestDevice;

using shell_tests::Arguments;
using shell_tests::Outcome;
using shell_tests::ReadAll;
using shell_tests::RunProgram;
using shell_tests::operator+;

// The shared objects the dynamic linker loaded, as its own trace names them.
std::vector<std::string> LoadedLibraries(const std::string& trace) {
  // Takes the rest of the line after each mark: "calling init: /lib/libc.so.6" gives
  // "/lib/libc.so.6". A library is listed when its initialiser is called, in that order.
  std::vector<std::string> libraries;
  const std::string mark = "calling init: ";
  for (std::size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1)) {
    const std::size_t start = at + mark.size();
    // If the last line has no newline, find returns npos and the length is still larger than what
    // remains, so substr stops at the end of the trace.
    libraries.push_back(trace.substr(start, trace.find('\n', start) - start));
  }
  return libraries;
}

// The libraries of the display, sound, fonts and pictures.
std::vector<std::string> WindowLibraries(const std::vector<std::string>& libraries) {
  const char* kinds[] = {"SDL", "libX", "xcb",  "wayland", "pulse", "asound", "freetype", "fontconfig", "harfbuzz",
                         "png", "jpeg", "tiff", "webp",    "EGL",   "libGL",  "drm",      "decor",      "pipewire"};
  std::vector<std::string> found;
  for (const auto& library : libraries) {
    const std::string name = std::filesystem::path(library).filename().string();
    if (std::any_of(std::begin(kinds), std::end(kinds), [&](const char* kind) { return name.find(kind) != name.npos; }))
      found.push_back(name);
  }
  return found;
}

json StoreDevice() {
  return {{"timeZone", "UTC"},
          {"lines", json::array({{{"name", "Cellular Line"}}})},
          {"files", {{{"path", "\\My Documents\\notes.txt"}, {"text", "Ann"}}}},
          {"contacts", json::array({{{"FirstName", "Ann"}, {"LastName", "Lee"}, {"CompanyName", "Acme"}}})},
          {"stores", json::array({{{"name", "ActiveSync"},
                                   {"folders",
                                    {{"Inbox",
                                      {{{"subject", "Budget"},
                                        {"senderName", "Ann Lee"},
                                        {"sender", "ann@example.com"},
                                        {"delivered", "2008-03-05T10:00:00Z"}}}}}}},
                                  {{"name", "SMS"},
                                   {"folders",
                                    {{"Inbox",
                                      {{{"subject", "See you at 5"},
                                        {"senderName", "Ann Lee"},
                                        {"sender", "5550100"},
                                        {"delivered", "2008-03-05T10:00:00Z"}}}}}}}})},
          {"calls", json::array({{{"start", "2008-05-04T09:00:00Z"},
                                  {"end", "2008-05-04T09:01:00Z"},
                                  {"direction", "incoming"},
                                  {"number", "5550100"},
                                  {"name", "Ann Lee"}}})}};
}

// Runs `sql` on the device's store.db, as another program writing it would.
void ChangeStore(const std::filesystem::path& store, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite frees it, and the connection is closed before the check,
  // so a failing statement leaves no handle open. The assertions end this function alone; the
  // calling test runs on.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  // Closing the last connection to a WAL store normally folds the log back into store.db and
  // removes the -wal and -shm files, so a snapshot taken afterwards starts without them.
  sqlite3_close(db);
  ASSERT_EQ(result, SQLITE_OK) << message;
}

// Every file below `root` (option.dat left out) with its size and a digest
// of its bytes, short enough to show in a failure.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() == "option.dat") continue;
    const std::string bytes = entry.is_regular_file() ? ReadAll(entry.path()) : "";
    files[entry.path().lexically_relative(root).string()] =
        entry.is_regular_file()
            ? std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes))
            : "folder";
  }
  return files;
}

// The kinds whose items the tests expect to come from store.db. The phone kinds are added where
// the edition has them, as searching for them elsewhere would test nothing.
std::vector<std::string> StoreKinds() {
  std::vector<std::string> kinds = {"Contact", "Email", "All Items"};
  if constexpr (Edition::hasPhoneKinds) kinds.insert(kinds.end(), {"SMS", "Phone Call"});
  return kinds;
}

class SearchFootprint : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }
  Arguments Device() const { return {"--device", device_.Root().string()}; }

  // Built anew for each test, so a store changed by one test does not reach the next.
  TestDevice device_{StoreDevice()};
};

TEST_F(SearchFootprint, SearchesAndHeadlessSessionsLoadNoWindowLibraries) {
  testing_support::TempDir work;
  // Opening the stream creates the file. With no command in it, the session has no picture to
  // take.
  std::ofstream(work.Path() / "empty.script").flush();
  struct Case {
    Arguments arguments;
    const char* why;
  };
  const Case cases[] = {
      {Device() + Arguments{"--search", "All Items", "ann"}, "a command-line search"},
      {Device() + Arguments{"--script", (work.Path() / "empty.script").string()},
       "a headless session that takes no picture"},
  };
  for (const auto& c : cases) {
    // LD_DEBUG=libs makes the dynamic linker write its trace to standard error, so result.err
    // holds the trace together with the program's own messages.
    const auto result = RunProgram(c.arguments, {"LD_DEBUG=libs"});
    const auto loaded = LoadedLibraries(result.err);
    // An empty trace would also contain no window library, and the next check would then pass
    // without proof.
    EXPECT_FALSE(loaded.empty()) << c.why << ": the trace lists the C library at least";
    EXPECT_EQ(WindowLibraries(loaded), std::vector<std::string>{}) << c.why;
  }
}

TEST_F(SearchFootprint, AScreenshotLoadsTheWindowModule) {
  // The other side of the test above: the trace shows those libraries once a
  // picture is asked for, and the picture is written.
  testing_support::TempDir work;
  const auto picture = work.Path() / "screen.png";
  const auto result = RunProgram(Device() + Arguments{"--screenshot", picture.string()}, {"LD_DEBUG=libs"});
  ASSERT_EQ(result.exitCode, 0) << result.err.substr(result.err.size() > 2000 ? result.err.size() - 2000 : 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  const auto window = WindowLibraries(LoadedLibraries(result.err));
  EXPECT_TRUE(std::any_of(window.begin(), window.end(),
                          [](const std::string& n) { return n.find("SDL2") == 0 || n.find("libSDL2") == 0; }))
      << "window libraries: " << window.size();
}

// Whether any of ICU's libraries is loaded: the program folds and converts
// texts without them, and the time zone module brings them.
bool LoadsIcu(const std::vector<std::string>& libraries) {
  return std::any_of(libraries.begin(), libraries.end(), [](const std::string& library) {
    return std::filesystem::path(library).filename().string().find("libicu") == 0;
  });
}

TEST(SearchFootprintOfTimes, ZoneDataIsLoadedWithTheFirstTimeShown) {
  // The device's zone is checked at start-up and a text search folds without
  // ICU; a row whose time is shown loads the zone data, and the time is the
  // zone's.
  TestDevice device({{"timeZone", "Europe/Berlin"},
                     {"contacts", json::array({{{"FirstName", "Ann"}, {"LastName", "Lee"}}})},
                     {"appointments", json::array({{{"Subject", "Ann meeting"},
                                                    {"Start", "2008-05-04T09:00:00"},
                                                    {"End", "2008-05-04T10:00:00"}}})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const Arguments onDevice = {"--device", device.Root().string()};
  struct Case {
    Arguments arguments;
    bool loadsIcu;
    std::string output;
  };
  const Case cases[] = {
      {onDevice + Arguments{"--search", "Contact", "ann"}, false, "Ann Lee"},
      {onDevice + Arguments{"--json", "--search", "Appointment", "ann"}, true,
       "\"start\":\"2008-05-04T09:00:00+02:00\",\"end\":\"2008-05-04T10:00:00+02:00\""},
  };
  for (const auto& c : cases) {
    const auto result = RunProgram(c.arguments, {"LD_DEBUG=libs"});
    EXPECT_EQ(result.exitCode, 0) << c.arguments.back();
    EXPECT_EQ(LoadsIcu(LoadedLibraries(result.err)), c.loadsIcu) << c.arguments.back();
    EXPECT_NE(result.out.find(c.output), std::string::npos) << result.out;
  }
}

TEST_F(SearchFootprint, SearchesLeaveTheDeviceFolderAsFound) {
  struct Case {
    const char* journal;
    const char* why;
  };
  // A store in WAL mode would get its -wal and -shm files beside it from a
  // reader that may create them.
  const Case cases[] = {{"DELETE", "a store with a rollback journal"}, {"WAL", "a store in WAL mode"}};
  for (const auto& c : cases) {
    // Setting the journal mode can itself rewrite store.db, so it must come before the snapshot.
    // WAL mode is recorded in the file and still holds when the searched program opens it.
    ChangeStore(device_.Root() / "store.db", std::string("PRAGMA journal_mode = ") + c.journal);
    const auto before = Snapshot(device_.Root());
    const std::string storeBefore = ReadAll(device_.Root() / "store.db");
    for (const auto& kind : StoreKinds()) {
      const auto result = RunProgram(Device() + Arguments{"--search", kind, "ann"});
      EXPECT_EQ(result.exitCode, 0) << c.why << ", " << kind << ": " << result.err;
      // A search that never opened the store would leave it untouched as well; a hit shows that it
      // was read.
      EXPECT_NE(result.out, "") << c.why << ", " << kind << ": the search read the store";
    }
    EXPECT_EQ(Snapshot(device_.Root()), before) << c.why;
    // The snapshot compares size and digest, this the bytes themselves. EXPECT_TRUE keeps a
    // failure from printing the whole database.
    EXPECT_TRUE(ReadAll(device_.Root() / "store.db") == storeBefore) << c.why << ": store.db is byte-identical";
  }
}

TEST_F(SearchFootprint, AColumnTheStoreLacksReadsAsNotSet) {
  // Each query below matches a column that stays: the first name, the subject and the number. The
  // item must therefore be found although its dropped column is gone.
  ChangeStore(device_.Root() / "store.db",
              "ALTER TABLE pim_contacts DROP COLUMN LastName;"
              "ALTER TABLE msg_messages DROP COLUMN sender_name; ALTER TABLE call_log DROP COLUMN name;");
  struct Case {
    std::string kind;
    std::string query;
    std::string missing;  // the dropped column's name, never a value
    bool phone;
  };
  const Case cases[] = {
      {"Contact", "ann", "LastName", false},
      {"Email", "budget", "sender_name", false},
      {"Phone Call", "5550100", "name", true},
  };
  for (const auto& c : cases) {
    if (c.phone && !Edition::hasPhoneKinds) continue;
    const auto result = RunProgram(Device() + Arguments{"--search", c.kind, c.query});
    EXPECT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
    EXPECT_NE(result.out, "") << c.kind << ": the item is still found";
    // SQLite can take a double-quoted name that matches no column as a string, which would show
    // the text LastName as if it were the contact's value. The search is for a part of the output,
    // so for calls "name" may not occur anywhere in it.
    EXPECT_EQ(result.out.find(c.missing), std::string::npos) << c.kind << ": " << result.out;
  }
}

}  // namespace

// The program's window under a virtual display: a short session played as
// taps and keys on the real window gives the dumps the same script gives
// headless, and its screenshots show the device screen with the found rows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/edition.h"
#include "host/ui/sdl/sdl_handles.h"
#include "resources/resource_ids.h"
#include "tests/support/edition_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace sdl_tests {
namespace {

using nlohmann::json;
using testing_support::EditionProgram;
using testing_support::FindOnPath;
using testing_support::ProgramStart;
using testing_support::RunProgram;
using testing_support::Session;
using testing_support::TempDir;
using testing_support::TestDevice;

constexpr int kZoom = 2;
constexpr int kTitleBarHeight = 26;
constexpr int kListHeaderHeight = 17;
constexpr int kListRowHeight = 16;

json ReportFiles() {
  return {{"files",
           {{{"path", "\\My Documents\\report.doc"}, {"text", "x"}},
            {{"path", "\\My Documents\\Annual report.xls"}, {"text", "x"}},
            {{"path", "\\My Documents\\Business\\report draft.doc"}, {"text", "x"}}}}};
}

// Type, choose an entry by its position and then "File Name" by its text,
// Go, open its options, turn the screen, close the options; dumps and
// screenshots on the way.
std::vector<std::string> SessionScript(const std::filesystem::path& pictures) {
  const auto n = [](int value) { return std::to_string(value); };
  return {
      "type " + n(kMainFindBox) + " report",
      "select " + n(kMainTypeList) + " 2",
      "select " + n(kMainTypeList) + " File Name",
      "command " + n(kCommandGo),
      "dump",
      "screenshot " + (pictures / "portrait.png").string(),
      "command " + n(kCommandFileOption),
      "dump",
      "rotate landscape",
      "dump",
      "command " + n(kCommandDone),
      "dump",
      "screenshot " + (pictures / "landscape.png").string(),
  };
}

struct SessionRun {
  int exitCode = -1;
  std::vector<json> dumps;
  std::vector<json> errors;
  std::string standardError;
};

SessionRun RunSession(const std::filesystem::path& device, const std::vector<std::string>& script, bool window,
                      const std::filesystem::path& work) {
  const auto scriptFile = work / (window ? "window.script" : "headless.script");
  {
    std::ofstream out(scriptFile);
    for (const auto& line : script) out << line << '\n';
  }
  ProgramStart start;
  // Each run looks for a free display from a number of its own, so that runs
  // side by side do not race for the same one.
  const std::string firstDisplay = std::to_string(100 + ::getpid() % 5000);
  if (window) start.argv = {"xvfb-run", "-a", "-n", firstDisplay, "-s", "-screen 0 1024x768x24"};
  for (const std::string& word :
       {EditionProgram().string(), std::string("--device"), device.string(), std::string("--script"),
        scriptFile.string(), std::string("--zoom"), std::to_string(kZoom)})
    start.argv.push_back(word);
  if (window) start.argv.push_back("--window");
  // The display libraries SDL loads and unloads again leave allocations the
  // leak checker of a sanitizer build cannot tell from ours; the window's run
  // goes without it (the headless run and the input tests keep it).
  if (window) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    start.set.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  }
  const Session session = RunProgram(start);
  return {session.exitCode, session.Dumps(), session.Errors(), session.errors};
}

const json* Control(const json& dump, int id) {
  for (const auto& control : dump["controls"]) {
    if (control["id"] == id) return &control;
  }
  return nullptr;
}

struct Picture {
  host::ui::sdl::SurfacePtr surface;

  uint32_t Pixel(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
  bool Dark(int x, int y) const {
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(Pixel(x, y), surface->format, &r, &g, &b);
    return r + g + b < 3 * 100;
  }
};

Picture Load(const std::filesystem::path& file) {
  host::ui::sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) return {};
  return {host::ui::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0))};
}

// Checks the picture's size, that it is not of one colour, and that every
// row the dump's result list holds (as far as they fit) has text drawn in it.
void ExpectScreenWithRows(const std::filesystem::path& file, int width, int height, const json& dump) {
  SCOPED_TRACE(file.filename().string());
  const Picture picture = Load(file);
  ASSERT_TRUE(picture.surface) << IMG_GetError();
  EXPECT_EQ(picture.surface->w, width * kZoom);
  EXPECT_EQ(picture.surface->h, height * kZoom);
  std::set<uint32_t> colours;
  for (int y = 0; y < picture.surface->h; y += 3)
    for (int x = 0; x < picture.surface->w; x += 3) colours.insert(picture.Pixel(x, y));
  EXPECT_GT(colours.size(), 4u) << "a blank or uniform screen";

  const json* list = Control(dump, kMainResultList);
  ASSERT_NE(list, nullptr);
  const int rows = static_cast<int>((*list)["rows"].size());
  ASSERT_GT(rows, 0);
  const auto& rect = (*list)["rect"];  // left, top, width, height in the client area
  const int left = rect[0].get<int>() + 2;
  const int right = left + rect[2].get<int>() - 4;
  const int firstRowTop = kTitleBarHeight + rect[1].get<int>() + 1 + kListHeaderHeight;
  const int shown = std::min(rows, (rect[3].get<int>() - 2 - kListHeaderHeight) / kListRowHeight);
  for (int row = 0; row < shown; ++row) {
    int dark = 0;
    for (int y = (firstRowTop + row * kListRowHeight) * kZoom; y < (firstRowTop + (row + 1) * kListRowHeight) * kZoom;
         ++y)
      for (int x = left * kZoom; x < right * kZoom; ++x) dark += picture.Dark(x, y) ? 1 : 0;
    EXPECT_GT(dark, 20) << "row " << row << " shows no text";
  }
}

TEST(WindowSession, PlaysTheSessionOnTheWindowAsHeadlessAndShowsTheRows) {
  if (FindOnPath("xvfb-run").empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
  host::ui::sdl::MediaLibraries libraries;
  ASSERT_TRUE(libraries.Ok()) << libraries.Error();
  TempDir work;
  TestDevice windowDevice(ReportFiles());
  TestDevice headlessDevice(ReportFiles());
  ASSERT_TRUE(windowDevice.Ok() && headlessDevice.Ok());
  std::filesystem::create_directories(work.Path() / "window");
  std::filesystem::create_directories(work.Path() / "headless");

  const SessionRun window = RunSession(windowDevice.Root(), SessionScript(work.Path() / "window"), true, work.Path());
  const SessionRun headless =
      RunSession(headlessDevice.Root(), SessionScript(work.Path() / "headless"), false, work.Path());
  ASSERT_EQ(window.exitCode, 0) << window.standardError;
  ASSERT_EQ(headless.exitCode, 0) << headless.standardError;
  EXPECT_TRUE(window.errors.empty()) << window.errors.front().dump();
  EXPECT_TRUE(headless.errors.empty()) << headless.errors.front().dump();

  ASSERT_EQ(window.dumps.size(), 4u);
  EXPECT_EQ(window.dumps, headless.dumps);
  // The session did what it says, so equal dumps mean equal work.
  const json& found = window.dumps[0];
  EXPECT_EQ((*Control(found, kMainFindBox))["text"], "report");
  EXPECT_EQ((*Control(found, kMainTypeList))["selected"], 1);
  EXPECT_EQ((*Control(found, kMainResultList))["rows"].size(), 3u);
  EXPECT_EQ(window.dumps[1]["dialog"], kTemplateFileOptionsPortrait);
  EXPECT_EQ(window.dumps[2]["dialog"], kTemplateFileOptionsPortrait);
  EXPECT_EQ(window.dumps[2]["layout"], "landscape");
  EXPECT_EQ(window.dumps[3]["dialog"], kTemplateMainPortrait);
  EXPECT_EQ(window.dumps[3]["layout"], "landscape");

  for (const char* side : {"window", "headless"}) {
    SCOPED_TRACE(side);
    ExpectScreenWithRows(work.Path() / side / "portrait.png", 240, 320, window.dumps[0]);
    ExpectScreenWithRows(work.Path() / side / "landscape.png", 320, 240, window.dumps[3]);
  }
}

TEST(WindowSession, WithoutADisplaySaysSoInOneLineAndSearchesInstead) {
  TestDevice device(ReportFiles());
  ASSERT_TRUE(device.Ok());
  ProgramStart start{EditionProgram().string(), "--device", device.Root().string()};
  start.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const Session run = RunProgram(start);
  EXPECT_EQ(run.exitCode, 0);
  std::istringstream errors(run.errors);
  std::vector<std::string> errorLines;
  for (std::string line; std::getline(errors, line);) errorLines.push_back(line);
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_NE(errorLines[0].find("no display"), std::string::npos) << errorLines[0];
  // The search's rows: every name with an "a" of the device, subject TAB attribute.
  std::istringstream rows(run.output);
  std::set<std::string> subjects;
  for (std::string line; std::getline(rows, line);) subjects.insert(line.substr(0, line.find('\t')));
  EXPECT_TRUE(subjects.count("Annual report.xls")) << "no row of the device's files";
  EXPECT_TRUE(subjects.count("report draft.doc"));
  EXPECT_FALSE(subjects.count("report.doc")) << "a name without an \"a\"";
}

}  // namespace
}  // namespace sdl_tests

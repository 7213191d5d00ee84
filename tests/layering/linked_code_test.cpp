// The device tool writes devices; it has no screen, so no code of the window
// system may reach it, neither through the libraries it links nor in the
// program that results. The programs carry their own C++ runtime, and the
// window module they load uses that one.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_session.h"

namespace {

using testing_support::ProgramStart;
using testing_support::RunProgram;

// The window system, its backends and the device programs standing on it.
const std::set<std::string> kWindowSystemLibraries = {"vf_host_ui",       "vf_host_ui_script",
                                                      "vf_host_ui_sdl",   "vf_host_ui_sdl_objects",
                                                      "vf_host_programs", "PkgConfig::SDL2"};

std::set<std::string> LinkedLibraries() {
  std::ifstream in(FINDER_DEVICE_LINKS);
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

std::string ToolOutput(const ProgramStart& start) {
  const auto run = RunProgram(start);
  EXPECT_EQ(run.exitCode, 0) << start.argv[0] << ": " << run.errors;
  return run.output;
}

TEST(LinkedCode, TheDeviceToolLinksNoWindowSystemLibrary) {
  const auto linked = LinkedLibraries();
  // The list is the tool's own: the fixtures and the importers are in it.
  ASSERT_TRUE(linked.contains("vf_host_fixture")) << "no link list at " << FINDER_DEVICE_LINKS;
  ASSERT_TRUE(linked.contains("vf_host_import"));
  for (const auto& library : kWindowSystemLibraries) EXPECT_FALSE(linked.contains(library)) << library;
}

TEST(LinkedCode, TheDeviceToolHoldsNoWindowSystemSymbol) {
  const std::string symbols = ToolOutput(ProgramStart{"nm", "--demangle", FINDER_DEVICE_PROGRAM});
  // The tool's own code is there, so the listing is the one of the tool.
  ASSERT_NE(symbols.find("host::CreateDeviceFromFixture"), std::string::npos);
  std::istringstream lines(symbols);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("host::ui::"), std::string::npos) << line;
    EXPECT_EQ(line.find(" SDL_"), std::string::npos) << line;
  }
  const std::string dynamic = ToolOutput(ProgramStart{"readelf", "--dynamic", FINDER_DEVICE_PROGRAM});
  ASSERT_NE(dynamic.find("(NEEDED)"), std::string::npos);
  EXPECT_EQ(dynamic.find("libSDL2"), std::string::npos) << dynamic;
}

// The dynamic symbols `file` defines, or with `undefined` those it takes
// from elsewhere, without their versions.
std::set<std::string> DynamicSymbols(const std::string& file, bool undefined) {
  const std::string listing =
      ToolOutput(ProgramStart{"nm", "--dynamic", undefined ? "--undefined-only" : "--defined-only", file});
  std::set<std::string> names;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::string name = line.substr(line.find_last_of(' ') + 1);
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

TEST(LinkedCode, TheWindowModuleUsesTheProgramsCxxRuntime) {
  if (!FINDER_PROGRAM_RUNTIME_STATIC) GTEST_SKIP() << "a sanitizer's build links the shared C++ runtime";
  const std::string needed = ToolOutput(ProgramStart{"readelf", "--dynamic", FINDER_PROGRAM});
  ASSERT_NE(needed.find("(NEEDED)"), std::string::npos);
  EXPECT_EQ(needed.find("libstdc++"), std::string::npos) << needed;

  // Every runtime function the module calls is one the program exports, so
  // that the module and the program share one heap, one set of locales and
  // one exception machinery; a pure virtual call only ever aborts.
  const auto runtime = DynamicSymbols(FINDER_CXX_RUNTIME, false);
  const auto program = DynamicSymbols(FINDER_PROGRAM, false);
  ASSERT_TRUE(program.contains("main")) << "the program's symbols are not exported";
  int taken = 0;
  for (const auto& symbol : DynamicSymbols(FINDER_WINDOW_MODULE, true)) {
    if (!runtime.contains(symbol) || symbol == "__cxa_pure_virtual") continue;
    ++taken;
    EXPECT_TRUE(program.contains(symbol)) << symbol << " would come from a second C++ runtime";
  }
  EXPECT_GT(taken, 0) << "the module calls no C++ runtime function: the listing is not the module's";
}

}  // namespace

// The device tool writes devices; it has no screen, so no code of the window
// system may reach it, neither through the libraries it links nor in the
// program that results.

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
const std::set<std::string> kWindowSystemLibraries = {"vf_host_ui", "vf_host_ui_script", "vf_host_ui_sdl",
                                                      "vf_host_ui_sdl_objects", "vf_host_programs",
                                                      "PkgConfig::SDL2"};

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

}  // namespace

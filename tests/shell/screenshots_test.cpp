// The committed screenshots of docs/screenshots/ against a fresh rendering by
// scripts/screenshots: a change that alters what the screen shows fails here
// until the screenshots are made again.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "tests/support/program_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCommitted = fs::path(FINDER_SOURCE_DIR) / "docs" / "screenshots";
const std::string kRemake = "make them again with scripts/screenshots " + std::string(FINDER_BUILD_DIR);

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The image's pixels as 32-bit RGBA; nothing when it cannot be read.
Surface LoadRgba(const fs::path& png) {
  Surface loaded(IMG_Load(png.c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(a->w) * 4;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, rowBytes) != 0)
      return false;
  return true;
}

std::set<std::string> PngsIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename());
  return names;
}

TEST(Screenshots, CommittedOnesMatchAFreshRendering) {
  testing_support::TempDir fresh;
  testing_support::ProgramStart start{"bash", (fs::path(FINDER_SOURCE_DIR) / "scripts" / "screenshots").string(),
                                      FINDER_BUILD_DIR, fresh.Path().string()};
  // The script's programs print to /dev/null: it is silent for its whole run.
  start.silenceLimitMs = 600'000;
  const auto script = testing_support::RunProgram(start);
  ASSERT_EQ(script.exitCode, 0) << "scripts/screenshots failed: " << script.errors;
  EXPECT_EQ(PngsIn(kCommitted), PngsIn(fresh.Path()))
      << "every screenshot it makes is committed, and no other; " << kRemake;
  for (const auto& name : PngsIn(kCommitted)) {
    const Surface committed = LoadRgba(kCommitted / name), made = LoadRgba(fresh.Path() / name);
    ASSERT_TRUE(committed) << name << ": " << IMG_GetError();
    if (!made) continue;  // reported by the comparison of the names above
    EXPECT_TRUE(SamePixels(committed.get(), made.get()))
        << "docs/screenshots/" << name << " differs from what the programs show now; if the change is meant, "
        << kRemake;
  }
}

}  // namespace

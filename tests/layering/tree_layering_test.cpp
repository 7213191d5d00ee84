#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/layering/include_order.h"
#include "tests/layering/layer_table.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// Build folders and the repository's own folder hold no sources of the tree.
bool IsSkipped(const fs::path& relative) {
  // Just the top folder counts: build-debug/x.h is skipped, while host/build/x.h would be read.
  const std::string top = relative.begin()->string();
  return top.starts_with("build") || top.starts_with(".");
}

std::vector<SourceFile> TreeSources(const fs::path& root) {
  std::vector<SourceFile> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && IsSkipped(relative)) {
      // Without this the walk would still go down into the skipped folder, since continue passes
      // over its entry alone.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({relative.generic_string(), text.str()});
  }
  return files;
}

TEST(TreeLayering, EveryIncludeGoesDownTheLayers) {
  const auto files = TreeSources(FINDER_SOURCE_DIR);
  // An empty list would give no findings and let the test pass.
  ASSERT_GT(files.size(), 100u) << "no sources under " << FINDER_SOURCE_DIR;
  std::string findings;
  for (const SourceFile& file : files)
    for (const Finding& finding : CheckFile(TreeLayers(), file)) findings += finding + "\n";
  EXPECT_EQ(findings, "");
}

// host/ itself holds only what every part of the host may use; each of its
// folders is a layer of its own, so that the order inside the host is kept
// too. A new folder that nobody placed would otherwise fall into host/'s.
TEST(TreeLayering, EachFolderOfTheHostIsALayerOfItsOwn) {
  const Layer* host = LayerOfPath(TreeLayers(), "host/unique_fd.h");
  ASSERT_NE(host, nullptr);
  std::size_t folders = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(FINDER_SOURCE_DIR) / "host")) {
    if (!entry.is_directory()) continue;
    ++folders;
    const std::string folder = "host/" + entry.path().filename().string() + "/";
    const Layer* layer = LayerOfPath(TreeLayers(), folder);
    ASSERT_NE(layer, nullptr) << folder;
    EXPECT_NE(layer->name, host->name) << folder << " has no row of its own in the layer table";
  }
  EXPECT_GT(folders, 5u);
}

}  // namespace
}  // namespace layering

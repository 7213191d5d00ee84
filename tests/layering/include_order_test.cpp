/*
 * Runs the include checker on a four-layer table held in memory, so the results do not depend on
 * the real tree. Two tests put questions straight to the folder lookup and the visibility rule.
 * The others hand whole file texts to CheckFile and compare the finding strings exactly, so
 * wording and line numbers count.
 */
#include "tests/layering/include_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace layering {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A small stack with a side branch: low <- mid <- top, and side <- low.
const std::vector<Layer> kLayers = {
    {"low", {"low/"}, {}},
    {"mid", {"mid/", "two/part/"}, {"low"}},
    {"top", {"top/", "two/"}, {"mid"}},
    {"side", {"side/"}, {"low"}},
};

TEST(IncludeOrder, LongestFolderNamesTheLayer) {
  // Both "two/" and "two/part/" are prefixes here, and the longer one wins.
  EXPECT_EQ(LayerOfPath(kLayers, "two/part/x.h")->name, "mid");
  EXPECT_EQ(LayerOfPath(kLayers, "two/other/x.h")->name, "top");
  // The slash ending "low/" keeps a folder that merely begins with the same letters out of the
  // layer.
  EXPECT_EQ(LayerOfPath(kLayers, "lowly/x.h"), nullptr);
}

TEST(IncludeOrder, SeeingFollowsTheLayersBeneath) {
  struct Case {
    std::string_view from, to;
    bool sees;
  } const cases[] = {
      {"top", "top", true},  {"top", "mid", true},  {"top", "low", true},   {"mid", "top", false},
      {"low", "mid", false}, {"side", "low", true}, {"side", "mid", false}, {"top", "side", false},
  };
  for (const Case& c : cases) {
    // Every name in the cases needs a row in kLayers, since both pointers are dereferenced after
    // the loop.
    const Layer* from = nullptr;
    const Layer* to = nullptr;
    for (const Layer& layer : kLayers) {
      if (layer.name == c.from) from = &layer;
      if (layer.name == c.to) to = &layer;
    }
    EXPECT_EQ(MaySee(kLayers, *from, *to), c.sees) << c.from << " -> " << c.to;
  }
}

TEST(IncludeOrder, IncludesDownTheLayersPass) {
  const SourceFile file{"top/a.cpp",
                        "#include \"top/a.h\"\n"
                        "#include <vector>\n"
                        "#include \"two/part/b.h\"\n"
                        "  #  include \"low/c.h\"  // spaced\n"};
  EXPECT_THAT(CheckFile(kLayers, file), IsEmpty());
}

TEST(IncludeOrder, AnUpwardIncludeIsNamedByFileAndLine) {
  const SourceFile file{"mid/a.cpp",
                        "#include \"mid/a.h\"\n"
                        "\n"
                        "#include \"top/b.h\"\n"
                        "#include \"low/c.h\"\n"};
  EXPECT_THAT(CheckFile(kLayers, file), ElementsAre("mid/a.cpp:3: includes \"top/b.h\": mid may not include top"));
}

TEST(IncludeOrder, ASideBranchIsNotBeneathTheStack) {
  const SourceFile file{"side/a.cpp", "#include \"mid/b.h\"\n#include \"low/c.h\"\n"};
  EXPECT_THAT(CheckFile(kLayers, file), ElementsAre("side/a.cpp:1: includes \"mid/b.h\": side may not include mid"));
}

TEST(IncludeOrder, FilesAndIncludesOutsideEveryLayerAreFindings) {
  EXPECT_THAT(CheckFile(kLayers, {"stray/a.cpp", "#include \"low/c.h\"\n"}),
              ElementsAre("stray/a.cpp:1: lies in no layer"));
  EXPECT_THAT(CheckFile(kLayers, {"top/a.cpp", "#include \"b.h\"\n"}),
              ElementsAre("top/a.cpp:1: includes \"b.h\", which lies in no layer"));
}

TEST(IncludeOrder, CommentedAndAngledIncludesAreNotRead) {
  // Read as quoted includes, the lines naming top/b.h would each be an upward finding from low.
  const SourceFile file{"low/a.cpp", "// #include \"top/b.h\"\n#include <top/b.h>\n#include\n#include \"top\n"};
  EXPECT_THAT(CheckFile(kLayers, file), IsEmpty());
}

}  // namespace
}  // namespace layering

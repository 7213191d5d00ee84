// The screen's geometry that drawing and taps share: text wrapping, popups
// that open where there is room, and which rows of a list are shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/sdl/screen_geometry.h"

namespace sdl_tests {
namespace {

using namespace host::ui;
using namespace host::ui::sdl;

// Checks the layout functions as plain calculations, without a window: text goes in with a width,
// or a rectangle with a row count, and the resulting lines and places are compared. Wrapping and
// the window menu measure text, so the fixture opens real fonts at zoom 1 before each test. The
// popup and list tests compare edges with each other, so they hold whatever the exact row height
// is.
class ScreenGeometryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both checks are fatal because the tests dereference fonts_ without looking again.
    ASSERT_TRUE(libraries_.Ok()) << libraries_.Error();
    std::string error;
    fonts_ = FontSet::Open(1, error);
    ASSERT_TRUE(fonts_) << error;
  }

  MediaLibraries libraries_;
  std::optional<FontSet> fonts_;
};

TEST_F(ScreenGeometryTest, WrapsAtBlanksAndAtEveryKindOfLineEnd) {
  struct Case {
    const char* why;
    std::string text;
    std::vector<std::string> lines;
  };
  // CR LF counts as one line end, while two LFs leave an empty line between them. Empty text still
  // gives one empty line, not an empty vector.
  const std::vector<Case> cases = {
      {"CR LF, as message bodies have it", "Hello,\r\nRegards", {"Hello,", "Regards"}},
      {"a lone CR", "one\rtwo", {"one", "two"}},
      {"an empty line between", "a\n\nb", {"a", "", "b"}},
      {"a tab shows as a blank", "x\ty", {"x y"}},
      {"nothing", "", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(WrapText(*fonts_, c.text, 200, FontStyle::Normal), c.lines);
  }
}

TEST_F(ScreenGeometryTest, WrappedLinesFitTheWidthButALongWordStaysWhole) {
  const std::string text = "Vorel Find for PPC is a search tool for Windows Mobile-based PPC devices";
  const int width = 120;
  const auto lines = WrapText(*fonts_, text, width, FontStyle::Normal);
  // With fewer lines the loop below would hardly test any wrapping.
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(fonts_->Width(line, FontStyle::Normal), width) << line;
    // Joining the lines with single blanks must restore the text, which shows that each break
    // replaced exactly one blank.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text) << "no word is lost or cut";
  EXPECT_EQ(WrapText(*fonts_, "Supercalifragilistic", 20, FontStyle::Normal),
            (std::vector<std::string>{"Supercalifragilistic"}));
}

TEST_F(ScreenGeometryTest, PopupsOpenWhereThereIsRoom) {
  const ScreenSize screen{240, 320};
  const platform::Rect high{10, 40, 200, 60};
  // Just 20 pixels remain between this field's bottom at 300 and the screen's at 320, so a popup
  // has to end at the field's top, 280.
  const platform::Rect low{10, 280, 200, 300};
  EXPECT_EQ(ComboListPlace(screen, high, 3).frame.top, high.bottom) << "below the field";
  EXPECT_EQ(ComboListPlace(screen, low, 3).frame.bottom, low.top) << "above it near the bottom";
  EXPECT_EQ(PlaceMonthView(screen, high).frame.top, high.bottom);
  EXPECT_EQ(PlaceMonthView(screen, low).frame.bottom, low.top);
  const auto menu = WindowMenuPlace(*fonts_, screen, 230, 310, WindowMenuEntries());
  EXPECT_LE(menu.frame.right, screen.width) << "kept on the screen";
  EXPECT_LE(menu.frame.bottom, screen.height);
}

TEST_F(ScreenGeometryTest, ListShowsWholeRowsAndNeverScrollsPastItsLast) {
  // The last 8 pixels are too few for a sixth row, so the count of visible rows must round down to
  // 5.
  const platform::Rect list{0, 0, 200, 2 + kHeaderHeight + 5 * kRowHeight + 8};
  const ListViewPlace fits = PlaceListView(list, true, 5);
  EXPECT_EQ(fits.visibleRows, 5);
  EXPECT_EQ(fits.scrollBar.right - fits.scrollBar.left, 0) << "no scroll bar when every row fits";
  const ListViewPlace scrolls = PlaceListView(list, true, 9);
  EXPECT_GT(scrolls.scrollBar.right - scrolls.scrollBar.left, 0);
  // With 9 rows and 5 shown, the highest first row is 9 - 5 = 4. Both 100 and -3 are brought into
  // the range 0 to 4.
  EXPECT_EQ(ClampTop(100, 9, 5), 4);
  EXPECT_EQ(ClampTop(-3, 9, 5), 0);
  EXPECT_EQ(RowPlace(scrolls, 4, 3).bottom, 0) << "a row above the first shown is not shown";
  EXPECT_EQ(RowPlace(scrolls, 4, 4).top, scrolls.rows.top);
  // Scrolled to row 4, the list shows rows 4 to 8, so row 8 is the fifth and ends five row heights
  // below the top.
  EXPECT_EQ(RowPlace(scrolls, 4, 8).bottom, scrolls.rows.top + 5 * kRowHeight);
}

}  // namespace
}  // namespace sdl_tests

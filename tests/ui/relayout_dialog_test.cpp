// RelayoutDialog on live dialogs made by the dialog manager from small
// templates: the moves, the fix-ups per class, and every failure result.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogs/relayout_dialog.h"
#include "host/ui/controls/static_control.h"
#include "host/ui/dialog.h"
#include "host/ui/window_system.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "resources/compiler/resource_compiler.h"
#include "tests/ui/recording_backend.h"

namespace {

using host::ui::Dialog;
using host::ui::WindowSystem;
using platform::Rect;
using platform::WindowHandle;

// A window system with a module compiled from resource source text.
class RelayoutTest : public ::testing::Test {
 protected:
  void Load(const std::string& source) {
    std::string error;
    ASSERT_TRUE(resource_compiler::Compile(source, "test.vfr", {}, "finder", compiled_, error)) << error;
    // Each entry points straight into the bytes held by compiled_ and copies nothing, so compiled_
    // must stay untouched for as long as the entries are in use. Entries are appended here, so a
    // test that loads a second source has to clear both vectors first.
    for (const auto& resource : compiled_)
      entries_.push_back({resource.type, resource.id, resource.bytes.data(), resource.bytes.size()});
    instance_ = system_.Modules().Register(entries_);
  }

  // A dialog made from template `id`, as the dialog manager makes it.
  Dialog& Open(uint16_t id) {
    // The template bytes come from the module in instance_, so Load has to run before a dialog can
    // be opened.
    const auto bytes = system_.Modules().Load(instance_, id, platform::ResourceType::Dialog);
    Dialog* dialog = host::ui::CreateDialogFromTemplate(system_, instance_, bytes, {}, nullptr);
    EXPECT_NE(dialog, nullptr) << "template " << id;
    return *dialog;
  }

  // Every control's place, by identifier (a second control of the same
  // identifier gets the identifier + 100000).
  std::map<int, Rect> Places(const Dialog& dialog) {
    std::map<int, Rect> places;
    for (const auto child : dialog.Children()) {
      const auto* control = system_.Find(child);
      // Controls without a number all report 0xFFFF, so two of them get the keys 65535 and 165535
      // and neither replaces the other. Identifiers fit in 16 bits and stay below 100000, so key %
      // 100000 gives the identifier back.
      int key = control->Id();
      while (places.contains(key)) key += 100000;
      places[key] = control->Bounds();
    }
    return places;
  }

  platform::LResult Send(const Dialog& dialog, int id, uint32_t message, platform::WParam wParam,
                         platform::LParam lParam) {
    return platform::SendDlgItemMessage(dialog.Handle(), id, message, wParam, lParam);
  }

  std::u16string Text(const Dialog& dialog, int id) {
    // The buffer starts zeroed, so the result is a valid string even if nothing is written to it.
    char16_t buffer[200] = {};
    platform::GetDlgItemText(dialog.Handle(), id, buffer, 200);
    return buffer;
  }

  // The order of these members matters: the window system is built on the backend, and the scope
  // that makes it current is built on the window system. They are destroyed in the reverse order.
  ui_tests::RecordingBackend backend_;
  WindowSystem system_{backend_, {240, 320}};
  host::ui::ScopedWindowSystem current_{system_};
  // Owns the resource bytes that entries_ points into, so the two are always cleared and filled
  // together.
  std::vector<resource_compiler::CompiledResource> compiled_;
  std::vector<platform::ResourceEntry> entries_;
  platform::ModuleHandle instance_;
};

// Two templates of one dialog with a control of every kind, at other places
// and, for the label and the check box, worded otherwise.
constexpr char kEveryKind[] = R"(
dialog 1 137 153
  label      10 "Portrait label"  4  4  60  8
  checkbox   11 "Portrait check"  4 14  60 10
  edit       12 ""                4 26 100 12
  droplist   13 ""                4 40 100 40
  listbox    14 ""                4 54 100 30
  listview   15 ""                4 86 100 30 report
  datepicker 16 ""                4 120 100 12
end
dialog 2 176 108
  label      10 "Landscape label" 90  2  70  8 center
  checkbox   11 "Landscape check" 90 12  70 10
  edit       12 ""                 2  2  80 12
  droplist   13 ""                 2 16  80 40
  listbox    14 ""                 2 30  80 30
  listview   15 ""                 2 62 170 30 report
  datepicker 16 ""                90 24  80 12
end
)";

TEST_F(RelayoutTest, MovesEveryControlToItsPlaceInTheOtherTemplateKeepingTextAndState) {
  Load(kEveryKind);
  Dialog& dialog = Open(1);
  // The expected places are read from a second dialog that the dialog manager makes from template
  // 2. The test therefore needs no conversion from dialog units to pixels of its own, and dialog
  // itself is still in its portrait layout at this point.
  const auto landscape = Places(Open(2));
  using namespace platform;
  Send(dialog, 11, kBmSetCheck, kBstChecked, 0);
  SetDlgItemText(dialog.Handle(), 12, u"typed text");
  for (const char16_t* entry : {u"Before", u"After"}) {
    Send(dialog, 13, kCbAddString, 0, PointerParam(entry));
    Send(dialog, 14, kLbAddString, 0, PointerParam(entry));
  }
  // The second entry is selected, not the first, so a list that was merely reset to its first
  // entry would not pass for one that kept its selection.
  Send(dialog, 13, kCbSetCurSel, 1, 0);
  Send(dialog, 14, kLbSetCurSel, 1, 0);
  SystemTime day{};
  day.year = 2009;
  day.month = 7;
  day.day = 15;
  Send(dialog, 16, kDtmSetSystemTime, kGdtValid, PointerParam(&day));

  EXPECT_TRUE(RelayoutDialog(instance_, dialog.Handle(), 2));

  EXPECT_EQ(Places(dialog), landscape);
  // Template 2 words this control "Landscape label", so finding the portrait wording shows that
  // only the place was taken over from the template, not the text.
  EXPECT_EQ(Text(dialog, 10), u"Portrait label");
  EXPECT_EQ(Text(dialog, 11), u"Portrait check");
  EXPECT_EQ(Send(dialog, 11, kBmGetCheck, 0, 0), kBstChecked);
  EXPECT_EQ(Text(dialog, 12), u"typed text");
  EXPECT_EQ(Send(dialog, 13, kCbGetCurSel, 0, 0), 1);
  EXPECT_EQ(Send(dialog, 14, kLbGetCurSel, 0, 0), 1);
  // Starts zeroed, so the year and day compared below can only have come from the control.
  SystemTime shown{};
  EXPECT_EQ(Send(dialog, 16, kDtmGetSystemTime, 0, PointerParam(&shown)), kGdtValid);
  EXPECT_EQ(shown.year, 2009);
  EXPECT_EQ(shown.day, 15);
  // A static takes the style of the new template's entry; other classes keep theirs.
  EXPECT_EQ(GetWindowLong(GetDlgItem(dialog.Handle(), 10), kGwlStyle) & 3, static_cast<int32_t>(kSsCenter));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog.Handle(), 10)));
}

// The drop-down list has an entry that could be selected by mistake, while the list box is empty.
// Both must still report that nothing is selected, so restoring a selection must not turn "none"
// into index 0.
TEST_F(RelayoutTest, ListsWithoutSelectionStayWithout) {
  Load(kEveryKind);
  Dialog& dialog = Open(1);
  platform::SendDlgItemMessage(dialog.Handle(), 13, platform::kCbAddString, 0, platform::PointerParam(u"Before"));
  ASSERT_TRUE(RelayoutDialog(instance_, dialog.Handle(), 2));
  EXPECT_EQ(Send(dialog, 13, platform::kCbGetCurSel, 0, 0), platform::kCbErr);
  EXPECT_EQ(Send(dialog, 14, platform::kLbGetCurSel, 0, 0), platform::kLbErr);
}

// Each case pairs the same portrait dialog with another template 2. Control 11 serves as the probe
// because every one of these templates lists it: it starts at 4,14, and any move takes it to
// 90,12, except in the first case, where its new place would be 2,2 but must not be used.
TEST_F(RelayoutTest, FailureResults) {
  struct Case {
    const char* why;
    const char* target;  // template 2
    bool result;
    bool moved;  // whether the controls of the dialog left their places
  };
  const Case cases[] = {
      {"a control of the template is missing from the dialog: the moves deferred before it are dropped",
       "dialog 2 176 108\n label 10 \"a\" 90 2 70 8\n checkbox 99 \"b\" 90 12 70 10\n checkbox 11 \"c\" 2 2 70 "
       "10\nend\n",
       false, false},
      {"the same template moves everything",
       "dialog 2 176 108\n label 10 \"a\" 90 2 70 8\n checkbox 11 \"b\" 90 12 70 10\nend\n", true, true},
      {"a move that cannot be deferred (a negative width) fails the result; the others are made",
       "dialog 2 176 108\n label 10 \"a\" 90 2 -70 8\n checkbox 11 \"b\" 90 12 70 10\nend\n", false, true},
      {"a template that lists fewer controls moves those it lists",
       "dialog 2 176 108\n checkbox 11 \"b\" 90 12 70 10\nend\n", true, true},
  };
  const char* source = "dialog 1 137 153\n label 10 \"a\" 4 4 60 8\n checkbox 11 \"b\" 4 14 60 10\nend\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Load appends to entries_, so entries left from the previous round would be registered again
    // under the same numbers 1 and 2, pointing to bytes that have since been released.
    compiled_.clear();
    entries_.clear();
    Load(std::string(source) + c.target);
    Dialog& dialog = Open(1);
    const auto before = Places(dialog);
    EXPECT_EQ(RelayoutDialog(instance_, dialog.Handle(), 2), c.result);
    // The place and the result are checked apart because they can disagree: with the negative
    // width the call answers false, yet control 11 has moved.
    EXPECT_EQ(Places(dialog).at(11) != before.at(11), c.moved);
  }
}

// The places are compared once, after all three failing calls, so a move made by any one of them
// would show up at the end.
TEST_F(RelayoutTest, MissingOrUnreadableTemplateMovesNothing) {
  Load(kEveryKind);
  Dialog& dialog = Open(1);
  const auto before = Places(dialog);
  EXPECT_FALSE(RelayoutDialog(instance_, dialog.Handle(), 3)) << "no template 3";
  EXPECT_FALSE(RelayoutDialog(instance_, WindowHandle{}, 2)) << "no dialog";

  // Template 2 cut short inside its last control.
  const auto whole = system_.Modules().Load(instance_, 2, platform::ResourceType::Dialog);
  std::vector<uint8_t> cut(reinterpret_cast<const uint8_t*>(whole.data()),
                           reinterpret_cast<const uint8_t*>(whole.data()) + whole.size() - 6);
  // The cut template goes into a module of its own, so the dialog's module keeps its whole
  // template 2. The entry points into cut, which lives until the end of the test.
  const platform::ResourceEntry shortEntry[] = {{platform::ResourceType::Dialog, 2, cut.data(), cut.size()}};
  const auto shortModule = system_.Modules().Register(shortEntry);
  EXPECT_FALSE(RelayoutDialog(shortModule, dialog.Handle(), 2)) << "a cut template";
  EXPECT_EQ(Places(dialog), before);
}

TEST_F(RelayoutTest, ControlsWithoutIdentifier) {
  struct Case {
    const char* why;
    const char* labels;  // the labels without a number, in both templates
    bool result;
  };
  const Case cases[] = {
      {"one label without a number is found and moved", " label -1 \"x\" %d 4 40 8\n", true},
      {"two cannot be told apart", " label -1 \"x\" %d 4 40 8\n label -1 \"y\" %d 14 40 8\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    compiled_.clear();
    entries_.clear();
    // The label format takes x once for one label and twice for two. snprintf ignores surplus
    // arguments, so both formats can share this call. For example, dialogSource(1, 4) with one
    // label places it at 4,4 and the check box at 4,30.
    auto dialogSource = [&](int id, int x) {
      char labels[200];
      std::snprintf(labels, sizeof labels, c.labels, x, x);
      return "dialog " + std::to_string(id) + " 137 153\n" + labels + " checkbox 11 \"b\" " + std::to_string(x) +
             " 30 60 10\nend\n";
    };
    // The two templates differ only in x, 4 against 50, so a control that was moved can be told
    // from one that was not.
    Load(dialogSource(1, 4) + dialogSource(2, 50));
    Dialog& dialog = Open(1);
    const auto target = Places(Open(2));
    EXPECT_EQ(RelayoutDialog(instance_, dialog.Handle(), 2), c.result);
    // The numbered control is moved all the same.
    EXPECT_EQ(Places(dialog).at(11), target.at(11));
    // The first label without a number always ends at a place of the new template.
    const Rect first = Places(dialog).at(0xFFFF);
    // With two unnumbered labels it is not fixed which of the two new places the first one gets,
    // so either is accepted. The remainder matches both keys, 65535 and 165535.
    bool atNewPlace = false;
    for (const auto& [key, place] : target) atNewPlace = atNewPlace || (key % 100000 == 0xFFFF && place == first);
    EXPECT_TRUE(atNewPlace);
  }
}

TEST_F(RelayoutTest, PicturesGivenByNumberAreReplacedByTheNewTemplatesPicture) {
  Load(R"(
icon 20
icon 21
bitmap 30
bitmap 31
dialog 1 137 153
  label 10 20 4 4 16 16 icon
  label 11 30 24 4 16 16 bitmap
end
dialog 2 176 108
  label 10 21 90 4 16 16 icon
  label 11 31 110 4 16 16 bitmap
end
)");
  Dialog& dialog = Open(1);
  using namespace platform;
  // The handles are kept from before the relayout because afterwards the labels answer with the
  // new pictures, and the old ones could no longer be checked for release.
  const ImageHandle oldIcon{static_cast<uintptr_t>(Send(dialog, 10, kStmGetImage, kImageIcon, 0))};
  const ImageHandle oldBitmap{static_cast<uintptr_t>(Send(dialog, 11, kStmGetImage, kImageBitmap, 0))};
  ASSERT_EQ(system_.Images().ResourceId(oldIcon), 20);
  ASSERT_EQ(system_.Images().ResourceId(oldBitmap), 30);

  EXPECT_TRUE(RelayoutDialog(instance_, dialog.Handle(), 2));

  const ImageHandle newIcon{static_cast<uintptr_t>(Send(dialog, 10, kStmGetImage, kImageIcon, 0))};
  const ImageHandle newBitmap{static_cast<uintptr_t>(Send(dialog, 11, kStmGetImage, kImageBitmap, 0))};
  EXPECT_EQ(system_.Images().ResourceId(newIcon), 21);
  EXPECT_EQ(system_.Images().ResourceId(newBitmap), 31);
  // The old pictures are released: nothing leaks across rotations.
  EXPECT_FALSE(system_.Images().Exists(oldIcon));
  EXPECT_FALSE(system_.Images().Exists(oldBitmap));
  // Two labels with one picture each leave exactly two images. A higher count would mean that an
  // old picture, or an extra copy of a new one, was left behind.
  EXPECT_EQ(system_.Images().Count(), 2u);
}

TEST_F(RelayoutTest, MissingPictureKeepsTheOldOne) {
  // Template 2 asks for icon 22, which this source does not define. The relayout must still
  // succeed, and the label must go on showing icon 20 under the same handle.
  Load(R"(
icon 20
dialog 1 137 153
  label 10 20 4 4 16 16 icon
end
dialog 2 176 108
  label 10 22 90 4 16 16 icon
end
)");
  Dialog& dialog = Open(1);
  const auto old = Send(dialog, 10, platform::kStmGetImage, platform::kImageIcon, 0);
  EXPECT_TRUE(RelayoutDialog(instance_, dialog.Handle(), 2));
  EXPECT_EQ(Send(dialog, 10, platform::kStmGetImage, platform::kImageIcon, 0), old);
  EXPECT_TRUE(system_.Images().Exists(platform::ImageHandle{static_cast<uintptr_t>(old)}));
}

// The dialog font's base units make a portrait template of 137 x 153 dialog
// units fill the screen between the title bar and the soft-key bar.
TEST_F(RelayoutTest, PortraitTemplateFillsTheWorkArea) {
  // The only label covers the whole template, so its size in pixels is the size of the dialog's
  // 137 x 153 units after conversion.
  Load("dialog 1 137 153\n label 10 \"\" 0 0 137 153\nend\n");
  Dialog& dialog = Open(1);
  const Rect area = system_.WorkArea(/*withMenuBar=*/true);
  const Rect place = Places(dialog).at(10);
  // Only width and height are compared, since the label's place and the work area need not be
  // measured from the same origin.
  EXPECT_EQ(place.right - place.left, area.right - area.left);
  EXPECT_EQ(place.bottom - place.top, area.bottom - area.top);
}

}  // namespace

// The window's input on a small dialog of every control kind: taps and keys
// become what the user does (the dialog hears the notifications), and the
// view's focus, popups and scrolling follow. Places come from the screen's
// geometry, as the drawing's do.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/dialog.h"
#include "host/ui/sdl/focus.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/sdl/screen_input.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "resources/compiler/resource_compiler.h"

namespace sdl_tests {
namespace {

using namespace host::ui;
using namespace host::ui::sdl;

// These numbers repeat the ones written in kSource and must be changed together with them.
constexpr uint16_t kDialog = 900;
constexpr int kEdit = 10, kCombo = 11, kCheck = 12, kList = 13, kPicker = 14, kOff = 15;
constexpr uint16_t kLeftKey = 40010, kOne = 40001, kTwo = 40002, kThree = 40003;
constexpr int kRows = 12;  // more than the list shows

// Compiled by SetUp into the dialog, menu and menu bar the tests run on. The order of the controls
// is the Tab order the tests expect. The menu's separator counts as an entry, so "Two" has index 2
// and "Three" index 3.
constexpr char kSource[] = R"(
dialog 900 137 153
  edit 10 "" 4 4 129 12 autohscroll
  droplist 11 "" 4 20 129 60
  checkbox 12 "Check" 4 36 60 12
  checkbox 15 "Off" 70 36 60 12 disabled
  listview 13 "" 4 52 129 56 report singlesel
  datepicker 14 "" 4 116 80 12
end
menu 901
  popup "Menu"
    item 40001 "One"
    separator
    item 40002 "Two" grayed
    item 40003 "Three"
  end
end
string 903 "Left"
string 904 "Menu"
menubar 902 menu 901
  key 40010 903
  key 40011 904 dropdown 0
end
)";

// What the dialog heard: (message, identifier, code) in order.
struct Heard {
  uint32_t message;
  int id;
  int code;
};
// Kept outside the fixture because Procedure is a plain function with no way to the test object.
// SetUp empties the list, so counts start at zero in each test.
std::vector<Heard> heard;
// Set by SetUp before the dialog runs; Procedure needs it to name the module that holds the menu
// bar.
platform::ModuleHandle module;

// Fills the dialog when it is initialised, then writes down what it hears for the tests to count.
// OK is the one command it acts on.
bool Procedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  if (message == platform::kWmInitDialog) {
    platform::ShInitDialogInfo frame;
    frame.dialog = dialog;
    frame.flags = platform::kShidifDoneButton | platform::kShidifSizeDialogFullScreen;
    platform::SHInitDialog(frame);
    platform::ShMenuBarInfo bar;
    bar.size = platform::kShMenuBarInfoSize;
    bar.owner = dialog;
    bar.resourceId = 902;
    bar.resourceInstance = module;
    platform::SHCreateMenuBar(bar);
    for (const char16_t* text : {u"Red", u"Green", u"Blue"})
      platform::SendDlgItemMessage(dialog, kCombo, platform::kCbAddString, 0, platform::PointerParam(text));
    platform::ListViewColumn column;
    column.mask = platform::kLvcfText | platform::kLvcfWidth;
    column.text = const_cast<char16_t*>(u"Name");
    column.width = 200;
    platform::SendDlgItemMessage(dialog, kList, platform::kLvmInsertColumn, 0, platform::PointerParam(&column));
    for (int row = 0; row < kRows; ++row) {
      // One letter from A on tells the rows apart; the string lasts only for this pass, long
      // enough for the message.
      const std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + row));
      platform::ListViewItem item;
      item.mask = platform::kLvifText;
      item.item = row;
      item.text = const_cast<char16_t*>(text.c_str());
      platform::SendDlgItemMessage(dialog, kList, platform::kLvmInsertItem, 0, platform::PointerParam(&item));
    }
    return true;
  }
  if (message == platform::kWmCommand) {
    // The low word is the identifier and the high word the notification code, which is 0 for menu
    // entries and soft keys.
    heard.push_back({message, platform::LowWord(wParam), platform::HighWord(wParam)});
    // Without this the Done button would be heard but the dialog would stay open.
    if (platform::LowWord(wParam) == platform::kIdOk) platform::EndDialog(dialog, platform::kIdOk);
    return true;
  }
  if (message == platform::kWmNotify) {
    // Only the identifier and the code are copied out, so nothing refers to the header after the
    // message.
    const auto* header = platform::ParamPointer<platform::NotifyHeader>(lParam);
    heard.push_back({message, static_cast<int>(header->idFrom), header->code});
    return true;
  }
  // Written down but not reported as handled, unlike the messages above.
  if (message == platform::kWmSize) heard.push_back({message, 0, 0});
  return false;
}

// A backend whose input is the test's steps, one per call.
class StepBackend : public Backend {
 public:
  std::vector<std::function<void()>> steps;

  bool RunNextInput(WindowSystem&) override {
    // With no step left it reports that there is no input, which lets the dialog end in tests that
    // never press Done.
    if (next_ >= steps.size()) return false;
    // The index moves on before the step runs, so a step that asks for input again gets the next
    // one and not itself.
    steps[next_++]();
    return true;
  }
  int ShowMessageBox(const MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json&) override {}
  std::size_t Taken() const { return next_; }

 private:
  std::size_t next_ = 0;
};

class ScreenInputTest : public testing::Test {
 protected:
  void SetUp() override {
    heard.clear();
    resource_compiler::Names names;
    std::string error;
    ASSERT_TRUE(resource_compiler::Compile(kSource, "test.vfr", names, "finder", compiled_, error)) << error;
    // The entries point into the bytes of compiled_, so compiled_ must not change and must last as
    // long as the registered module is used; that is why both are members.
    for (const auto& resource : compiled_)
      entries_.push_back({resource.type, resource.id, resource.bytes.data(), resource.bytes.size()});
    module = system_.Modules().Register(entries_);
    system_.SetToday(SystemTime{2008, 1, 4, 31, 9, 0, 0, 0});  // Thursday, 31 January 2008
    fonts_ = FontSet::Open(1, error);
    ASSERT_TRUE(libraries_.Ok()) << libraries_.Error();
    ASSERT_TRUE(fonts_) << error;
  }

  // Runs the dialog with `steps` as the user's input; the dialog's result.
  // Every step must have run inside the open dialog.
  intptr_t RunDialog(std::vector<std::function<void()>> steps) {
    // Counted before the move, which leaves nothing to count in steps.
    const std::size_t count = steps.size();
    backend_.steps = std::move(steps);
    const auto bytes = system_.Modules().Load(module, kDialog, platform::ResourceType::Dialog);
    // Returns only when the dialog has ended; the steps run within this call, one for each request
    // for input.
    const intptr_t result = platform::DialogBoxIndirectParam(module, bytes, {}, Procedure, 0);
    // Steps that never ran would leave their expectations unchecked, and the test would pass
    // without them.
    EXPECT_EQ(backend_.Taken(), count) << "the dialog ended before the steps did";
    return result;
  }

  // Made anew for each use: what must last from one key or tap to the next, such as focus, popup
  // and scrolling, lives in view_ and system_.
  ScreenInput Input() { return ScreenInput(system_, view_, *fonts_, ScreenShapes{}); }
  // Needs an open dialog that has a control of this number and type, so it is for use inside a
  // step.
  template <typename T>
  T& Control(int id) {
    return *system_.FindAs<T>(platform::GetDlgItem(system_.ActiveDialog()->Handle(), id));
  }
  platform::Rect Place(int id) { return ControlPlace(*system_.ActiveDialog(), Control<Window>(id)); }
  // Taps the centre, which for a place of the geometry lies well inside what is drawn there.
  void TapAt(const platform::Rect& r) { Input().Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // Counts since the start of the test, not since the last check, so expected numbers add up
  // through a test.
  int Count(uint32_t message, int id, int code) const {
    int count = 0;
    for (const auto& h : heard) count += h.message == message && h.id == id && h.code == code ? 1 : 0;
    return count;
  }

  // Declared before the fonts, so it is built before them and destroyed after them.
  MediaLibraries libraries_;
  std::optional<FontSet> fonts_;
  StepBackend backend_;
  WindowSystem system_{backend_, {240, 320}};
  // The platform functions take no window system as a parameter, so this one is made current for
  // them. It comes after system_ so that it is gone before system_ is.
  ScopedWindowSystem current_{system_};
  ViewState view_;
  std::vector<resource_compiler::CompiledResource> compiled_;
  std::vector<platform::ResourceEntry> entries_;
};

TEST_F(ScreenInputTest, EditingKeysChangeTheTextWithOneUpdatePerChange) {
  struct Step {
    const char* what;
    std::function<void(ScreenInput&)> act;
    std::u16string text;
    std::size_t caret;
    int updates;  // EN_UPDATE heard so far
  };
  // Each row goes on from the text, caret and count the row before left. A character beyond the
  // BMP is two UTF-16 units: the caret goes from 1 to 3 and two updates are heard, from 5 to 7,
  // while Backspace removes both units with one. Replacing a selection is also a single update, as
  // when "z" takes the count from 8 to 9.
  const std::vector<Step> table = {
      {"typing", [](ScreenInput& in) { in.Text("abc"); }, u"abc", 3, 3},
      {"left twice", [](ScreenInput& in) { in.Key(SDLK_LEFT, 0), in.Key(SDLK_LEFT, 0); }, u"abc", 1, 3},
      {"backspace takes the unit before the caret", [](ScreenInput& in) { in.Key(SDLK_BACKSPACE, 0); }, u"bc", 0, 4},
      {"backspace at the start does nothing", [](ScreenInput& in) { in.Key(SDLK_BACKSPACE, 0); }, u"bc", 0, 4},
      {"delete takes the unit after it", [](ScreenInput& in) { in.Key(SDLK_DELETE, 0); }, u"c", 0, 5},
      {"end, then a character beyond the BMP",
       [](ScreenInput& in) { in.Key(SDLK_END, 0), in.Text("\xF0\x9F\x98\x80"); }, u"c\U0001F600", 3, 7},
      {"backspace takes that character whole", [](ScreenInput& in) { in.Key(SDLK_BACKSPACE, 0); }, u"c", 1, 8},
      {"shift+home selects, typing replaces it", [](ScreenInput& in) { in.Key(SDLK_HOME, KMOD_LSHIFT), in.Text("z"); },
       u"z", 1, 9},
      {"shift+left twice selects two, typing replaces them",
       [](ScreenInput& in) {
         in.Text("yx");
         in.Key(SDLK_LEFT, KMOD_LSHIFT), in.Key(SDLK_LEFT, KMOD_LSHIFT), in.Text("Q");
       },
       u"zQ", 2, 12},
      {"ctrl+a and delete empty the box", [](ScreenInput& in) { in.Key(SDLK_a, KMOD_LCTRL), in.Key(SDLK_DELETE, 0); },
       u"", 0, 13},
  };
  std::vector<std::function<void()>> steps;
  for (const auto& step : table) {
    // The row is copied into the step because the steps run later, inside RunDialog, when this
    // loop is over.
    steps.push_back([&, step] {
      SCOPED_TRACE(step.what);
      ScreenInput input = Input();
      step.act(input);
      const auto& edit = Control<EditBox>(kEdit);
      EXPECT_EQ(edit.Text(), step.text);
      // The end of the selection is where the caret stands; with nothing selected it is the caret
      // alone.
      EXPECT_EQ(edit.SelectionEnd(), step.caret);
      EXPECT_EQ(Count(platform::kWmCommand, kEdit, platform::kEnUpdate), step.updates);
    });
  }
  RunDialog(std::move(steps));
  EXPECT_TRUE(system_.SipUp()) << "typing brings the input panel up";
}

TEST_F(ScreenInputTest, TabGoesThroughTheControlsThatTakeInputAndTapsMoveTheFocus) {
  RunDialog({[&] {
    EXPECT_EQ(FocusedControl(system_, view_)->Id(), kEdit) << "the first control has the focus at first";
    std::vector<int> order;
    // Five controls take input, so five times Tab is one full round.
    for (int i = 0; i < 5; ++i) {
      Input().Key(SDLK_TAB, 0);
      order.push_back(FocusedControl(system_, view_)->Id());
    }
    // The disabled check box is left out; the round ends where it began.
    EXPECT_EQ(order, (std::vector<int>{kCombo, kCheck, kList, kPicker, kEdit}));
    Input().Key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(FocusedControl(system_, view_)->Id(), kPicker);
    // A tap on a check box does two things at once: it takes the focus and toggles the box, which
    // Space then toggles back.
    TapAt(Place(kCheck));
    EXPECT_EQ(FocusedControl(system_, view_)->Id(), kCheck);
    EXPECT_TRUE(Control<Button>(kCheck).Checked());
    Input().Key(SDLK_SPACE, 0);
    EXPECT_FALSE(Control<Button>(kCheck).Checked());
    TapAt(Place(kOff));
    EXPECT_FALSE(Control<Button>(kOff).Checked()) << "a disabled check box does not toggle";
    EXPECT_EQ(Count(platform::kWmCommand, kOff, platform::kBnClicked), 0);
  }});
}

TEST_F(ScreenInputTest, ComboBoxDropsDownByTapAndByKeyboard) {
  RunDialog({[&] {
    // The tap goes to the field, the part that shows while the list is closed, and not to the
    // centre of the whole control.
    const platform::Rect field = FieldPlace(*system_.ActiveDialog(), Place(kCombo));
    TapAt(field);
    ASSERT_EQ(view_.popup, Popup::ComboList);
    const ListPlace list = ComboListPlace(system_.Screen(), field, 3);
    EXPECT_EQ(list.frame.top, field.bottom) << "the list opens under the field";
    TapAt(list.entries[1]);
    EXPECT_EQ(view_.popup, Popup::None);
    EXPECT_EQ(Control<ComboBox>(kCombo).Items().Selected(), 1);
    EXPECT_EQ(Count(platform::kWmCommand, kCombo, platform::kCbnSelChange), 1);

    // Sets the focus directly so that the keyboard part does not depend on where the taps left it.
    view_.focus = Control<Window>(kCombo).Handle();
    Input().Key(SDLK_RETURN, 0);
    ASSERT_EQ(view_.popup, Popup::ComboList);
    // The list opened on the selected entry 1, so Down highlights 2 and Return picks it.
    Input().Key(SDLK_DOWN, 0);
    Input().Key(SDLK_RETURN, 0);
    EXPECT_EQ(Control<ComboBox>(kCombo).Items().Selected(), 2);
    Input().Key(SDLK_UP, 0);  // closed: Up picks the entry before
    EXPECT_EQ(Control<ComboBox>(kCombo).Items().Selected(), 1);
    Input().Key(SDLK_F4, 0);
    Input().Key(SDLK_ESCAPE, 0);
    EXPECT_EQ(view_.popup, Popup::None);
    // One change by tap, one by Return in the list and one by Up on the closed box; opening with
    // F4 and leaving with Escape adds none.
    EXPECT_EQ(Count(platform::kWmCommand, kCombo, platform::kCbnSelChange), 3);
  }});
}

TEST_F(ScreenInputTest, MenuPopupOpensUpwardsAndSendsOnlyChoosableEntries) {
  RunDialog({[&] {
    const ScreenSize screen = system_.Screen();
    // The second of the two soft keys, counted from 0, is the one with the drop-down menu.
    TapAt(SoftKeyPlace(screen, 1, 2));
    ASSERT_EQ(view_.popup, Popup::Menu);
    auto* bar = system_.FindAs<MenuBar>(system_.ActiveDialog()->MenuBar());
    const auto* entries = system_.Menus().Entries(bar->DropDownMenu());
    const ListPlace menu = MenuPopupPlace(*fonts_, screen, *entries, 1, 2);
    EXPECT_EQ(menu.frame.bottom, MenuBarPlace(screen).top);
    EXPECT_EQ(menu.frame.right, screen.width) << "on the side of its key";
    TapAt(menu.entries[2]);  // "Two" is greyed
    // A greyed entry neither sends its command nor closes the menu, so the next tap can use the
    // same places.
    EXPECT_EQ(view_.popup, Popup::Menu);
    EXPECT_EQ(Count(platform::kWmCommand, kTwo, 0), 0);
    TapAt(menu.entries[3]);
    EXPECT_EQ(view_.popup, Popup::None);
    EXPECT_EQ(Count(platform::kWmCommand, kThree, 0), 1);

    // By keyboard: Up from nothing lands on the last entry that can be chosen.
    Input().Key(SDLK_F2, 0);
    Input().Key(SDLK_UP, 0);
    // The first Up stands on "Three"; this one passes the greyed "Two" and the separator and lands
    // on "One".
    Input().Key(SDLK_UP, 0);
    Input().Key(SDLK_RETURN, 0);
    EXPECT_EQ(Count(platform::kWmCommand, kOne, 0), 1);
    // The left key has no menu, so pressing it sends its own identifier at once.
    Input().Key(SDLK_F1, 0);
    EXPECT_EQ(Count(platform::kWmCommand, kLeftKey, 0), 1);
  }});
}

TEST_F(ScreenInputTest, ListViewTapsAndKeysMarkRowsAndScrollTheMarkIntoView) {
  RunDialog({[&] {
    const ListViewPlace layout = PlaceListView(Place(kList), true, kRows);
    // Without rows out of sight the scrolling checks below would hold trivially.
    ASSERT_LT(layout.visibleRows, kRows);
    TapAt(RowPlace(layout, 0, 1));
    EXPECT_EQ(Control<ListView>(kList).Mark(), 1);
    EXPECT_EQ(Count(platform::kWmNotify, kList, platform::kNmClick), 1);
    TapAt(layout.header);
    EXPECT_EQ(Count(platform::kWmNotify, kList, platform::kNmClick), 1) << "the header is no row";

    // From row 1 ten steps reach the last row, 11. The other two leave the mark there, but the
    // list still notifies each of the twelve keys.
    for (int i = 0; i < kRows; ++i) Input().Key(SDLK_DOWN, 0);
    EXPECT_EQ(Control<ListView>(kList).Mark(), kRows - 1);
    EXPECT_EQ(Count(platform::kWmNotify, kList, platform::kLvnKeyDown), kRows);
    const int top = view_.ListTop(Control<Window>(kList).Handle());
    EXPECT_EQ(top, kRows - layout.visibleRows) << "the last row is shown";
    // Return is passed on as a key as well, which makes it one more than the Downs.
    Input().Key(SDLK_RETURN, 0);
    EXPECT_EQ(Count(platform::kWmNotify, kList, platform::kLvnKeyDown), kRows + 1);
    // The wheel scrolls, never past the first row.
    Input().Scroll(Place(kList).left + 5, Place(kList).top + 30, -100);
    // A scroll by 100 rows up stops at the first row.
    EXPECT_EQ(view_.ListTop(Control<Window>(kList).Handle()), 0);
  }});
}

TEST_F(ScreenInputTest, DatePickerStepsByKeysAndPicksDaysInItsMonthView) {
  RunDialog({[&] {
    // Reads the picker at each call, so every check sees the date as it is then. Month and day
    // have no leading zeros.
    auto date = [&] {
      const auto& t = Control<DatePicker>(kPicker).Time();
      return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
    };
    view_.focus = Control<Window>(kPicker).Handle();
    EXPECT_EQ(date(), "2008-1-31");
    Input().Key(SDLK_PAGEDOWN, 0);
    EXPECT_EQ(date(), "2008-2-29") << "a month on from 31 January is February's last day";
    // On the closed picker Down is one day on, from 29 February to 1 March. In the open month view
    // Up and Down move by weeks.
    Input().Key(SDLK_DOWN, 0);
    EXPECT_EQ(date(), "2008-3-1");
    Input().Key(SDLK_RETURN, 0);
    ASSERT_EQ(view_.popup, Popup::MonthView);
    Input().Key(SDLK_UP, 0);  // a week back in the month view
    // Picks the highlighted day, a week before 1 March: 23 February.
    Input().Key(SDLK_RETURN, 0);
    EXPECT_EQ(date(), "2008-2-23");
    // Page Down, Down and the pick in the month view each notify once; moving inside the view does
    // not.
    EXPECT_EQ(Count(platform::kWmNotify, kPicker, platform::kDtnDateTimeChange), 3);

    const platform::Rect field = FieldPlace(*system_.ActiveDialog(), Place(kPicker));
    TapAt(field);
    // Worked out from the same screen and field as the open popup, so its places match what the
    // taps hit.
    const MonthViewPlace month = PlaceMonthView(system_.Screen(), field);
    TapAt(month.next);  // March 2008: the 1st is a Saturday
    // Cells count from 0 and weeks start on Sunday, so 1 March is in cell 6 and the 10th nine
    // cells further, in 15.
    TapAt(DayCellPlace(month, 6 + 9));
    EXPECT_EQ(date(), "2008-3-10");
    EXPECT_EQ(view_.popup, Popup::None);
  }});
}

TEST_F(ScreenInputTest, F9AndTheWindowMenuTurnTheScreenAndTheDoneButtonEndsTheDialog) {
  const intptr_t result = RunDialog({[&] {
    // Taken first because opening the dialog may already have sent size changes; only the
    // difference is checked.
    const int sizes = Count(platform::kWmSize, 0, 0);
    // The screen starts as 240 by 320, portrait, and F9 goes round through landscape and square
    // back to portrait.
    Input().Key(SDLK_F9, 0);
    EXPECT_EQ(LayoutName(system_.Screen()), "landscape");
    Input().Key(SDLK_F9, 0);
    EXPECT_EQ(LayoutName(system_.Screen()), "square");
    Input().Key(SDLK_F9, 0);
    EXPECT_EQ(LayoutName(system_.Screen()), "portrait");
    Input().OpenWindowMenu(50, 50);
    // Must be given the same point as OpenWindowMenu, since the entries' places follow from it.
    const ListPlace menu = WindowMenuPlace(*fonts_, system_.Screen(), 50, 50, WindowMenuEntries());
    TapAt(menu.entries[kWindowMenuSquare]);
    EXPECT_EQ(LayoutName(system_.Screen()), "square");
    // Three turns by F9 and one by the menu.
    EXPECT_EQ(Count(platform::kWmSize, 0, 0), sizes + 4) << "each turn sends the size change";
    // Has to be the last action: it sends OK, on which Procedure ends the dialog, and Input and
    // Control need it open.
    TapAt(DoneButtonPlace(system_.Screen()));
  }});
  EXPECT_EQ(result, platform::kIdOk);
  EXPECT_EQ(Count(platform::kWmCommand, platform::kIdOk, 0), 1);
}

}  // namespace
}  // namespace sdl_tests

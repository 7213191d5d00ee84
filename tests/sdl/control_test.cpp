// Controls on their own, without a backend's screen: what each paints on a
// recording painter (colours, marks, focus, scrolling), and where its taps,
// keys and scripted gestures lead, through a screen that only keeps places,
// scrolling and popups.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_rows.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/controls/popup_list.h"
#include "host/ui/window_system.h"
#include "platform/ui/controls.h"

namespace sdl_tests {
namespace {

using namespace host::ui;
using platform::Rect;

// Every byte is 6 pixels wide, every line 13 high.
class FixedMetrics : public TextMetrics {
 public:
  // The style makes no difference and the tests measure ASCII text, so positions can be worked out
  // by hand: "hel" is 18 pixels wide.
  int Width(std::string_view text, FontStyle) const override { return 6 * static_cast<int>(text.size()); }
  int LineHeight(FontStyle) const override { return 13; }
};

// What a control asked the painter to do, in order.
struct Call {
  std::string op;  // "fill", "arrow", "check", "disc", "text"
  Rect rect;       // the filled rectangle, or the text's clip
  Color color;
  std::string text;
  // Stays 0 for every other operation.
  int x = 0;  // where a text starts
};

// Painter's larger operations come down to the few calls overridden here, so a test counts
// primitives: a focus frame, for instance, arrives as four fills.
class RecordingPainter : public Painter {
 public:
  std::vector<Call> calls;

  const TextMetrics& Metrics() const override { return metrics_; }
  void Fill(const Rect& rect, Color color) override { calls.push_back({"fill", rect, color, "", 0}); }
  void Arrow(const Rect& rect, bool, Color color) override { calls.push_back({"arrow", rect, color, "", 0}); }
  void CheckMark(const Rect& box, Color color) override { calls.push_back({"check", box, color, "", 0}); }
  void Disc(const Rect& rect, Color color) override { calls.push_back({"disc", rect, color, "", 0}); }
  // The text is copied because the view need not outlive the call. The height is kept for the last
  // text only.
  void TextAt(int x, int y, const Rect& clip, std::string_view text, Color color, FontStyle) override {
    calls.push_back({"text", clip, color, std::string(text), x});
    lastTextY = y;
  }

  int Count(const std::string& op, Color color) const {
    int count = 0;
    for (const auto& call : calls) count += call.op == op && call.color == color ? 1 : 0;
    return count;
  }
  // Null when no text was painted. The pointer leads into calls, so it is valid only until the
  // next recorded call.
  const Call* FirstText() const {
    for (const auto& call : calls) {
      if (call.op == "text") return &call;
    }
    return nullptr;
  }
  int lastTextY = 0;

 protected:
  // Clips are counted, not applied: text outside its clip is still recorded. After a complete
  // Paint the depth must be 0 again.
  void PushClip(const Rect&) override { ++depth; }
  void PopClip() override { --depth; }

 public:
  int depth = 0;

 private:
  FixedMetrics metrics_;
};

// A screen that keeps one place for every control, and what the controls ask of it.
class TestScreen : public ControlScreen {
 public:
  // Left, top, right, bottom: 120 wide and 60 high, with its centre at (70,70).
  Rect place{10, 40, 130, 100};
  // The top 18 pixels of the same place, with its centre at (70,49).
  Rect field{10, 40, 130, 58};
  // Scroll positions by handle value; a control without an entry is at row 0.
  std::map<uintptr_t, int> tops;
  // Empty while no popup is open.
  std::optional<PopupKind> open;
  PopupView view;

  ScreenSize Size() const override { return {240, 320}; }
  const TextMetrics& Metrics() const override { return metrics_; }
  Rect Place(const Window&) const override { return place; }
  Rect Field(const Window&) const override { return field; }
  int ScrollTop(const Window& control) const override {
    auto it = tops.find(control.Handle().value);
    return it == tops.end() ? 0 : it->second;
  }
  void SetScrollTop(const Window& control, int top) override { tops[control.Handle().value] = top; }
  // Takes the kind and the whole view, so whatever an earlier popup left in the view is replaced.
  void OpenPopup(const Window&, PopupKind kind, const PopupView& shown) override {
    open = kind;
    view = shown;
  }
  // Leaves the view alone: the control has already changed it through Popup().
  void KeepPopup(const Window&, PopupKind kind) override { open = kind; }
  // The highlight goes back to -1 so that one case's entry cannot pass for the next one's; the
  // rest of the view stays until a popup opens.
  void ClosePopup() override {
    open.reset();
    view.highlighted = -1;
  }
  // Handed out by reference so that the controls' popup keys can change the highlight or the shown
  // day in place.
  PopupView& Popup() override { return view; }

 private:
  FixedMetrics metrics_;
};

// The tests call the controls directly, so this backend never has input to give, answers message
// boxes with OK and drops reports.
class NoInput : public Backend {
 public:
  bool RunNextInput(WindowSystem&) override { return false; }
  int ShowMessageBox(const MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json&) override {}
};

class ControlTest : public testing::Test {
 protected:
  // The third number is the day of the week: Thursday, 31 January 2008, nine o'clock. The date
  // picker tests count from this day, so changing it changes their expected dates and keys.
  void SetUp() override { system_.SetToday(SystemTime{2008, 1, 4, 31, 9, 0, 0, 0}); }

  // The window system creates the control and the test gets only a reference to it. Each call
  // makes a new control, so the cases of a table do not share a control's state.
  template <typename T>
  T& Make(uint32_t style = 0) {
    T& control = system_.Create<T>();
    control.SetStyle(style);
    return control;
  }
  // The entries go in by message, as a program would add them: Red is 0, Green 1 and Blue 2.
  ComboBox& Colours() {
    auto& combo = Make<ComboBox>();
    for (const char16_t* text : {u"Red", u"Green", u"Blue"})
      combo.HandleMessage(platform::kCbAddString, 0, platform::PointerParam(text));
    return combo;
  }
  // Builds a report list with two columns, "Name" and "Size", and rows "Row 0", "Row 1" and so on.
  // The label has a single digit, so count must not go above 10.
  ListView& Rows(int count, uint32_t exStyle = 0) {
    auto& list = Make<ListView>(platform::kLvsReport);
    platform::ListViewColumn column;
    column.mask = platform::kLvcfText | platform::kLvcfWidth;
    column.text = const_cast<char16_t*>(u"Name");
    column.width = 50;
    list.HandleMessage(platform::kLvmInsertColumn, 0, platform::PointerParam(&column));
    // The same structure is sent again with only its text changed, so the second column is also 50
    // wide.
    column.text = const_cast<char16_t*>(u"Size");
    list.HandleMessage(platform::kLvmInsertColumn, 1, platform::PointerParam(&column));
    for (int row = 0; row < count; ++row) {
      // This string ends with the loop pass while the list is painted later, so the list has to
      // take the text over while it handles the message.
      const std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + row));
      platform::ListViewItem item;
      item.mask = platform::kLvifText;
      item.item = row;
      item.text = const_cast<char16_t*>(text.c_str());
      list.HandleMessage(platform::kLvmInsertItem, 0, platform::PointerParam(&item));
      // The item is used again for the second column; here the row travels in the message's first
      // parameter.
      item.subItem = 1;
      item.text = const_cast<char16_t*>(u"1 KB");
      list.HandleMessage(platform::kLvmSetItemText, row, platform::PointerParam(&item));
    }
    list.HandleMessage(platform::kLvmSetExtendedStyle, 0, exStyle);
    return list;
  }
  // The scroll position comes from the caller and not from screen_, so a test can paint at any
  // position, even one past the end, without scrolling first.
  ControlLook Look(bool focused, int scrollTop = 0) const {
    ControlLook look;
    look.place = screen_.place;
    look.field = screen_.field;
    look.focused = focused;
    look.scrollTop = scrollTop;
    return look;
  }

  NoInput backend_;
  // Declared after backend_ because its constructor is given the backend, and members are built in
  // the order of their declaration.
  WindowSystem system_{backend_, {240, 320}};
  TestScreen screen_;
};

TEST_F(ControlTest, PlacedTextIsCentredInItsBoxAndAlignedOrShiftedAsAsked) {
  struct Case {
    const char* why;
    Align align;
    int shift;
    int x;
  };
  // "abcd" is 24 wide in a box 100 wide from 10; lines are 13 high in a box 21 high.
  const std::vector<Case> cases = {
      {"left", Align::Left, 0, 10},
      {"left, moved left by a scrolled edit box", Align::Left, 7, 3},
      {"centred", Align::Center, 0, 48},
      {"at the right edge", Align::Right, 0, 86},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    RecordingPainter painter;
    painter.Text({10, 20, 110, 41}, "abcd", palette::kText, FontStyle::Normal, c.align, c.shift);
    ASSERT_NE(painter.FirstText(), nullptr);
    // Centred is 10 + (100 - 24) / 2 = 48, right is 110 - 24 = 86, and a shift of 7 moves the left
    // start from 10 to 3.
    EXPECT_EQ(painter.FirstText()->x, c.x);
    // 20 + (21 - 13) / 2 = 24, the same for every alignment.
    EXPECT_EQ(painter.lastTextY, 24);
  }
  RecordingPainter painter;
  painter.Text({0, 0, 50, 20}, "", palette::kText);
  EXPECT_TRUE(painter.calls.empty()) << "no text, nothing drawn";
}

TEST_F(ControlTest, CheckBoxShowsItsStateEnabledStateAndFocus) {
  struct Case {
    const char* why;
    bool checked;
    bool enabled;
    bool focused;
  };
  const std::vector<Case> cases = {
      {"plain", false, true, false},
      {"checked", true, true, false},
      {"checked and disabled: grey mark and label", true, false, false},
      {"focused", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto& box = Make<Button>(platform::kBsAutoCheckBox);
    box.InitText(u"Match Case");
    box.HandleMessage(platform::kBmSetCheck, c.checked ? platform::kBstChecked : platform::kBstUnchecked, 0);
    box.SetEnabled(c.enabled);
    RecordingPainter painter;
    box.Paint(painter, Look(c.focused));
    // Mark and label must both use this colour: a disabled box that greyed only one of them would
    // fail one of the two counts below.
    const Color ink = c.enabled ? palette::kText : palette::kGreyText;
    EXPECT_EQ(painter.Count("check", ink), c.checked ? 1 : 0);
    EXPECT_EQ(painter.Count("text", ink), 1) << "the label";
    EXPECT_EQ(painter.Count("fill", palette::kFocus), c.focused ? 4 : 0) << "the focus frame's four sides";
  }
}

TEST_F(ControlTest, EditBoxShowsSelectionAndCaretOnlyWithTheFocus) {
  struct Case {
    const char* why;
    uint32_t style;
    bool focused;
    int selectionFills;
    int carets;
  };
  const std::vector<Case> cases = {
      {"focused: the selection and the caret", 0, true, 1, 1},
      {"without the focus neither shows", 0, false, 0, 0},
      {"a read-only box has no caret", platform::kEsReadOnly, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto& edit = Make<EditBox>(c.style);
    edit.InitText(u"hello");
    // Selects "el", from 1 up to but not including 3; the caret stands at the end of the
    // selection, position 3.
    edit.HandleMessage(platform::kEmSetSel, 1, 3);
    RecordingPainter painter;
    edit.Paint(painter, Look(c.focused));
    EXPECT_EQ(painter.Count("fill", palette::kSelection), c.selectionFills);
    // The selected part is painted a second time in its own colour over the whole text, so the
    // number of such texts equals the number of selection fills.
    EXPECT_EQ(painter.Count("text", palette::kSelectionText), c.selectionFills) << "the selected part again";
    // The caret is an ordinary fill in the text colour, so it is known by its width and place: 10
    // for the box, 3 for the margin and 3 letters of 6 pixels give x = 31.
    int carets = 0;
    for (const auto& call : painter.calls) {
      // The caret: one pixel wide, at the end of the selection ("hel").
      const bool caret = call.op == "fill" && call.color == palette::kText && call.rect.right - call.rect.left == 1 &&
                         call.rect.left == screen_.place.left + 3 + 18;
      carets += caret ? 1 : 0;
    }
    EXPECT_EQ(carets, c.carets);
    EXPECT_EQ(painter.depth, 0) << "every clip it set is taken back";
  }
}

TEST_F(ControlTest, LongEditTextMovesLeftSoThatTheCaretShows) {
  auto& edit = Make<EditBox>();
  edit.InitText(std::u16string(40, u'x'));  // 240 wide in a box 114 wide inside
  // Without this the outcome would depend on where InitText leaves the caret.
  edit.MoveCaretToEnd();
  RecordingPainter focused;
  edit.Paint(focused, Look(true));
  const int innerLeft = screen_.place.left + 3;
  const int innerWidth = screen_.place.right - screen_.place.left - 6;
  ASSERT_NE(focused.FirstText(), nullptr);
  // The text starts at 13 - (240 - 112) = -115 and so ends at 125, two pixels before the inner
  // right edge at 127, which leaves room for the caret.
  EXPECT_EQ(focused.FirstText()->x, innerLeft - (240 - (innerWidth - 2)));
  RecordingPainter unfocused;
  edit.Paint(unfocused, Look(false));
  EXPECT_EQ(unfocused.FirstText()->x, innerLeft) << "without the focus the text starts at the left";
}

TEST_F(ControlTest, ListViewPaintsTheRowsFromItsScrollTopAndFramesTheMarkWithTheFocus) {
  auto& list = Rows(8);
  list.TapRow(5);  // selects row 5 and marks it
  const ListViewPlace layout = PlaceListView(screen_.place, true, 8);
  // The cases below rest on this number: with two of eight rows shown, the last possible scroll
  // position is 6.
  ASSERT_EQ(layout.visibleRows, 2);
  struct Case {
    const char* why;
    int scrollTop;
    const char* firstRow;
  };
  const std::vector<Case> cases = {
      {"from the top", 0, "Row 0"},
      {"scrolled", 5, "Row 5"},
      {"past the last row: the last rows fill the list", 50, "Row 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    RecordingPainter painter;
    // The position goes in unchecked; Paint itself brings 50 back to 6, so that rows 6 and 7 fill
    // the list.
    list.Paint(painter, Look(true, c.scrollTop));
    std::vector<std::string> texts;
    for (const auto& call : painter.calls) {
      // Keeps the texts that start with "Row", which leaves out the column headings and the "1 KB"
      // cells.
      if (call.op == "text" && call.text.rfind("Row", 0) == 0) texts.push_back(call.text);
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), c.firstRow);
    EXPECT_EQ(static_cast<int>(texts.size()), layout.visibleRows);
  }
  RecordingPainter shown;
  // Rows 5 and 6 are shown, so the marked row 5 is in view and its four frame sides add to the
  // list's four.
  list.Paint(shown, Look(true, 5));
  // The list's frame and the mark's frame are both in the focus colour.
  EXPECT_EQ(shown.Count("fill", palette::kFocus), 8);
  RecordingPainter hidden;
  // Rows 0 and 1 are shown, so only the list's own frame remains.
  list.Paint(hidden, Look(true, 0));
  EXPECT_EQ(hidden.Count("fill", palette::kFocus), 4) << "the marked row is not shown";
}

TEST_F(ControlTest, ASelectedRowIsFilledAcrossTheRowOnlyWithFullRowSelection) {
  for (const bool fullRow : {false, true}) {
    SCOPED_TRACE(fullRow ? "full-row selection" : "first column only");
    auto& list = Rows(2, fullRow ? platform::kLvsExFullRowSelect : 0);
    list.TapRow(0);
    RecordingPainter painter;
    // Painted without the focus: the selection shows all the same, and no focus frame is drawn.
    list.Paint(painter, Look(false));
    const ListViewPlace layout = PlaceListView(screen_.place, true, 2);
    const Call* fill = nullptr;
    for (const auto& call : painter.calls) {
      // Keeps the last selection fill. The pointer into calls stays valid because nothing more is
      // painted in this pass.
      if (call.op == "fill" && call.color == palette::kSelection) fill = &call;
    }
    ASSERT_NE(fill, nullptr);
    // Without full-row selection the fill ends with the first column, 50 pixels from the left of
    // the rows.
    EXPECT_EQ(fill->rect.right, fullRow ? layout.rows.right : layout.rows.left + 50);
    // With the full row both "Row 0" and "1 KB" take the selection colour, otherwise only the
    // first.
    EXPECT_EQ(painter.Count("text", palette::kSelectionText), fullRow ? 2 : 1) << "the selected row's texts";
  }
}

TEST_F(ControlTest, ComboBoxOpensItsListByTapAndKeys) {
  struct Case {
    const char* why;
    // In KeyPress the last of the three flags is Alt, as the Alt+Down case uses it.
    std::optional<KeyPress> key;  // none: a tap
    bool opens;
    int highlighted;
  };
  const std::vector<Case> cases = {
      {"a tap, nothing under the keyboard yet", std::nullopt, true, -1},
      {"Enter, on the selected entry", KeyPress{Key::Return}, true, 1},
      {"F4", KeyPress{Key::F4}, true, 1},
      {"Alt+Down", KeyPress{Key::Down, false, false, true}, true, 1},
      {"Down alone picks, it does not open", KeyPress{Key::Down}, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto& combo = Colours();
    // Entry 1 is selected so that opening by key has an entry to highlight; a tap ignores it and
    // highlights none.
    combo.HandleMessage(platform::kCbSetCurSel, 1, 0);
    // The combo box is new in each pass but the screen is shared, so a list left open by the case
    // before must be closed first.
    screen_.ClosePopup();
    // The tap at (20,45) falls inside the field, which spans 10 to 130 across and 40 to 58 down.
    if (c.key)
      combo.OnKey(*c.key, screen_);
    else
      combo.OnTap(20, 45, screen_);
    EXPECT_EQ(screen_.open == PopupKind::EntryList, c.opens);
    // The highlight means nothing for a list that did not open, so the -1 of the last case is not
    // compared.
    if (c.opens) {
      EXPECT_EQ(screen_.view.highlighted, c.highlighted);
    }
  }
}

TEST_F(ControlTest, ComboBoxListKeysSkipNothingAndWrapAround) {
  auto& combo = Colours();
  combo.HandleMessage(platform::kCbSetCurSel, 2, 0);
  combo.OnKey(KeyPress{Key::Return}, screen_);
  combo.OnPopupKey(KeyPress{Key::Down}, screen_);
  EXPECT_EQ(screen_.view.highlighted, 0) << "Down from the last entry wraps to the first";
  combo.OnPopupKey(KeyPress{Key::Up}, screen_);
  combo.OnPopupKey(KeyPress{Key::Up}, screen_);
  // From entry 0 the first Up wraps back to 2 and the second goes to 1.
  EXPECT_EQ(screen_.view.highlighted, 1);
  // Moving the highlight must leave the list open, or the check after Return would prove nothing.
  ASSERT_TRUE(screen_.open.has_value());
  combo.OnPopupKey(KeyPress{Key::Return}, screen_);
  EXPECT_FALSE(screen_.open.has_value()) << "choosing closes the list";
}

TEST_F(ControlTest, ListViewScrollBarTurnsPagesAndTheWheelStaysInsideTheRows) {
  auto& list = Rows(8);
  const ListViewPlace layout = PlaceListView(screen_.place, true, 8);
  // A page is one row less than the list shows, so one row stays in sight across the turn, but
  // never less than one row. With two rows shown it is 1.
  const int page = std::max(1, layout.visibleRows - 1);
  // A rectangle's bottom is just outside it, so the lowest pixel that can be tapped is one above.
  const int lower = layout.scrollBar.bottom - 1;
  const int upper = layout.scrollBar.top;
  list.OnTap(layout.scrollBar.left, lower, screen_);
  EXPECT_EQ(screen_.ScrollTop(list), page);
  list.OnTap(layout.scrollBar.left, lower, screen_);
  list.OnTap(layout.scrollBar.left, upper, screen_);
  // One page down and one page up again: 1, 2, 1.
  EXPECT_EQ(screen_.ScrollTop(list), page);
  EXPECT_TRUE(list.OnScroll(100, screen_));
  // With two of eight rows shown, a scroll by 100 stops at 6.
  EXPECT_EQ(screen_.ScrollTop(list), 8 - layout.visibleRows) << "never past the last row";
  EXPECT_TRUE(list.OnScroll(-100, screen_));
  EXPECT_EQ(screen_.ScrollTop(list), 0);
  EXPECT_EQ(list.Mark(), -1) << "scrolling marks no row";
}

TEST_F(ControlTest, DatePickerMonthViewKeysMoveTheShownDay) {
  struct Case {
    const char* why;
    Key key;
    int year;
    int month;
    int day;
  };
  // From 31 January 2008.
  const std::vector<Case> cases = {
      {"Right: into February", Key::Right, 2008, 2, 1},
      {"Up: a week back", Key::Up, 2008, 1, 24},
      {"Page Down: February's last day", Key::PageDown, 2008, 2, 29},
      {"Page Up: into the year before", Key::PageUp, 2007, 12, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new picker for each case, so that every key starts from 31 January.
    auto& picker = Make<DatePicker>();
    picker.OnTap(20, 45, screen_);
    ASSERT_EQ(screen_.open, PopupKind::MonthView);
    // Opening puts the picker's day into the view, which also replaces the day the case before had
    // moved to.
    EXPECT_EQ(screen_.view.day, 31);
    picker.OnPopupKey(KeyPress{c.key}, screen_);
    EXPECT_EQ(screen_.view.year, c.year);
    EXPECT_EQ(screen_.view.month, c.month);
    // Page Down keeps the day where the month has it and otherwise takes the month's last: the
    // 31st becomes the 29th in February 2008, a leap year, while Page Up finds a 31st in December.
    EXPECT_EQ(screen_.view.day, c.day);
    EXPECT_EQ(picker.Time().day, 31) << "the picker's own day changes only when one is picked";
  }
}

// The gestures a script's action becomes.
std::string Describe(const std::optional<Gestures>& gestures) {
  // "none" means that the control refuses the action. An accepted action that needs no input gives
  // an empty string, as for a check box already in the wanted state.
  if (!gestures) return "none";
  std::string text;
  for (const auto& gesture : *gestures) {
    if (!text.empty()) text += " ";
    if (const auto* tap = std::get_if<TapGesture>(&gesture)) {
      text += "tap(" + std::to_string(tap->x) + "," + std::to_string(tap->y) + ")";
    } else if (const auto* key = std::get_if<KeyPress>(&gesture)) {
      // Only Ctrl is written out; Shift and Alt would not show in the result.
      text += std::string(key->control ? "ctrl+" : "") + "key" + std::to_string(static_cast<int>(key->key));
    } else {
      // Whatever is neither a tap nor a key must be text; std::get throws if it is not.
      text += "text(" + std::string(std::get<TextGesture>(gesture).utf8) + ")";
    }
  }
  return text;
}

TEST_F(ControlTest, ScriptedActionsBecomeTheGesturesThatReachTheControl) {
  const std::string field = "tap(70,49)";  // the centre of the drop-down field
  const std::string box = "tap(70,70)";    // the centre of the control
  const std::string a = std::to_string(static_cast<int>(Key::A));
  const std::string del = std::to_string(static_cast<int>(Key::Delete));
  const std::string end = std::to_string(static_cast<int>(Key::End));
  const std::string pageDown = std::to_string(static_cast<int>(Key::PageDown));
  const std::string left = std::to_string(static_cast<int>(Key::Left));
  const std::string enter = std::to_string(static_cast<int>(Key::Return));
  // Taken from the same geometry the combo box uses, for its three entries, so the expected tap
  // follows any change in the list's layout.
  const ListPlace list = ComboListPlace(screen_.Size(), screen_.field, 3);
  const TapGesture second = TapAt(list.entries[1]);
  struct Case {
    const char* why;
    // A function and not a control, so that each control is made only when its case runs.
    std::function<Control&()> make;
    UserAction action;
    std::string gestures;
  };
  // The date case counts from 31 January: the first Page Down stops at 29 February, the second
  // keeps that day and reaches 29 March, and four times Left gives 25 March before Enter picks it.
  const std::vector<Case> cases = {
      {"type: select all, delete, then the text", [&]() -> Control& { return Make<EditBox>(); },
       TypeAction{"ab", false}, box + " ctrl+key" + a + " key" + del + " text(ab)"},
      {"append: to the end, then the text", [&]() -> Control& { return Make<EditBox>(); }, TypeAction{"ab", true},
       box + " key" + end + " text(ab)"},
      {"a read-only box takes no typing", [&]() -> Control& { return Make<EditBox>(platform::kEsReadOnly); },
       TypeAction{"ab", false}, "none"},
      {"a check box already in that state needs no tap",
       [&]() -> Control& {
         auto& check = Make<Button>(platform::kBsAutoCheckBox);
         // Checks the box beforehand, so asking for the checked state leaves nothing to do.
         check.Tap();
         return check;
       },
       CheckAction{true}, ""},
      {"a push button has no state to set", [&]() -> Control& { return Make<Button>(); }, CheckAction{true}, "none"},
      {"select: the field, then the entry", [&]() -> Control& { return Colours(); }, SelectAction{1},
       field + " tap(" + std::to_string(second.x) + "," + std::to_string(second.y) + ")"},
      {"select past the last entry", [&]() -> Control& { return Colours(); }, SelectAction{3}, "none"},
      {"a combo box takes no rows", [&]() -> Control& { return Colours(); }, TapRowAction{0}, "none"},
      {"date: the field, two months on (to the 29th), back to the 25th, Enter",
       [&]() -> Control& { return Make<DatePicker>(); }, DateAction{2008, 3, 25},
       field + " key" + pageDown + " key" + pageDown + " key" + left + " key" + left + " key" + left + " key" + left +
           " key" + enter},
      {"a day that is none", [&]() -> Control& { return Make<DatePicker>(); }, DateAction{2008, 2, 30}, "none"},
      {"a day too far to step to", [&]() -> Control& { return Make<DatePicker>(); }, DateAction{2030, 1, 1}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Describe(c.make().GesturesFor(c.action, screen_)), c.gestures);
  }
}

TEST_F(ControlTest, TappingARowScrollsItIntoViewFirst) {
  auto& list = Rows(8);
  // Asking for the gestures already scrolls the list through the screen. The tap in the answer is
  // valid only for that scroll position.
  const auto gestures = list.GesturesFor(TapRowAction{6}, screen_);
  ASSERT_TRUE(gestures);
  const ListViewPlace layout = PlaceListView(screen_.place, true, 8);
  // Must be read after GesturesFor: the list starts at 0 with rows 0 and 1 in view, and row 6
  // needs a position of 5 or 6.
  const int top = screen_.ScrollTop(list);
  EXPECT_LE(top, 6);
  EXPECT_GT(top + layout.visibleRows, 6) << "row 6 is shown";
  ASSERT_EQ(gestures->size(), 1u);
  const auto& tap = std::get<TapGesture>(gestures->front());
  // Turns the tap's point back into a row with the same layout and the new scroll position.
  EXPECT_EQ(RowAt(layout, top, 8, tap.x, tap.y), 6) << "the tap lands on row 6";
  // Eight rows are numbered 0 to 7, so 8 is the first that must be refused.
  EXPECT_FALSE(list.GesturesFor(TapRowAction{8}, screen_)) << "no row 8";
}

}  // namespace
}  // namespace sdl_tests

// The dialog templates and menus this edition is built with: the controls
// of every template in their order, with their classes, styles and texts,
// the wordings that differ between layouts, the templates that only one
// edition has or words its own way, and the menus behind the soft keys.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/edition.h"
#include "host/ui/dialog_template.h"
#include "host/ui/menu.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace {

using host::ui::ControlTemplate;
using host::ui::DialogTemplate;
using platform::ResourceType;

// What a control has to be, as a pair of window class and style bits. KindFault holds the test for
// each kind, so a new kind needs a case there as well, or its controls are reported as "an unknown
// kind".
enum class Kind {
  Label,
  Check,               // automatic check box, one line
  WrappedCheck,        // automatic check box, multi-line text aligned to the top
  WrappedLeftCheck,    // the same, text aligned left
  Edit,                // one line, scrolls horizontally
  ReadOnlyEdit,        // one line, read-only
  BodyScrollingDown,   // read-only, multi-line, vertical scroll bar
  BodyScrollingRight,  // read-only, multi-line, horizontal scroll bar
  DropList,
  ReportList,  // list view in report mode, not sorted
  PlainList,   // list view in list mode
  DatePicker,
};

// Position and size in dialog units, as they stand in the template, before any conversion to
// pixels.
struct Place {
  int x, y, cx, cy;
};

// What one control must look like. The number, kind and text are checked for each control, the
// place only when one is given.
struct Control {
  int id;  // -1 for a control without a number
  Kind kind;
  std::u16string text;
  std::optional<Place> place = std::nullopt;  // only where the editions differ
};

// One dialog template: its resource number, its size in dialog units, and its controls in the
// order in which the template lists them. That order is part of the check.
struct Expected {
  int id;
  int cx, cy;
  std::vector<Control> controls;
};

// ---- What every template holds ----------------------------------------------

constexpr char16_t kInclude[] = u"Include in search:";

// The same list serves the portrait, landscape and square templates, which here differ only in the
// size of the dialog.
std::vector<Control> MainControls() {
  return {{1005, Kind::Label, u"Find"},       {1041, Kind::Edit, u""},
          {1007, Kind::Label, u"Type"},       {1062, Kind::DropList, u""},
          {1017, Kind::Check, u"Match Case"}, {1051, Kind::ReportList, u""}};
}

// Only the long description can be given a place. Without one, its position is not compared.
std::vector<Control> AboutControls(std::optional<Place> descriptionPlace = std::nullopt) {
  return {{1006, Kind::Label, u"Vorel Find For PPC"},
          {1007, Kind::Label, u"Version 1.2"},
          {1008, Kind::Label, u"Build 1.2.0.2008"},
          {1009, Kind::Label, u"Welcome to use Vorel Find for PPC!"},
          {1010, Kind::Label,
           u"Vorel Find for PPC is a search tool for Windows Mobile-based PPC devices, it is possible to easily "
           u"locate any kinds of files, contacts, appointments, tasks, note, email, SMS, Phone call from "
           u"callHistory, and other information stored in the phone.",
           descriptionPlace}};
}

std::vector<Control> ResetControls() {
  // One leading blank in the first text, one trailing blank in the second.
  return {{1042, Kind::Label, u" Confirm !!"}, {1043, Kind::Label, u"Reset options for all item types to default ?? "}};
}

// Gives the expected control for one number of the file dialog. Numbers other than 1006 must be in
// the table, since at() throws for an unknown one. The place is used for check boxes only.
Control FileControl(int id, std::optional<Place> place = std::nullopt) {
  static const std::map<int, std::u16string> texts = {{1133, u"All Files"},
                                                      {1004, u"Word"},
                                                      {1064, u"Excel"},
                                                      {1065, u"PowerPoint"},
                                                      {1066, u"Photo(.bmp .JPEG .GIF)"},
                                                      {1067, u"Video/Music"},
                                                      {1134, u"Enter file type(.doc, .bmp):"}};
  // 1006 is the edit field for the file type, so it has to be answered before the lookup, which
  // knows only check boxes.
  if (id == 1006) return {1006, Kind::Edit, u""};
  return {id, Kind::Check, texts.at(id), place};
}

// The order is a parameter because the square template lists 1066 before 1065. The given place
// goes to 1065 alone, wherever it stands in the order, and the heading without a number always
// comes first.
std::vector<Control> FileControls(const std::vector<int>& order, std::optional<Place> powerPointPlace = std::nullopt) {
  std::vector<Control> controls{{-1, Kind::Label, kInclude}};
  for (int id : order) controls.push_back(FileControl(id, id == 1065 ? powerPointPlace : std::nullopt));
  return controls;
}

std::vector<Control> TaskControls() { return {{-1, Kind::Label, kInclude}, {1040, Kind::Check, u"Text"}}; }

// The heading has a number of its own here, 1047, unlike the one in the file, task and email
// dialogs, which is expected as -1.
std::vector<Control> AppointmentControls() {
  return {{1047, Kind::Label, kInclude},
          {1004, Kind::Check, u"Text"},
          {1018, Kind::Check, u"Appointments in date:"},
          {1081, Kind::DropList, u""},
          {1136, Kind::DatePicker, u""}};
}

// The three check boxes with two-part texts, then the three short ones.
std::vector<Control> ContactControls(Kind personalKind, Kind wrappedKind, Kind shortKind, std::u16string personal,
                                     std::u16string home, std::u16string work,
                                     std::optional<Place> personalPlace = std::nullopt) {
  // Numbers and order are the same in all layouts. Kinds and wordings come from the caller,
  // because the personal box can be aligned differently from the other two long ones, and the
  // short boxes wrap in one layout only.
  return {{1044, Kind::Label, kInclude},
          {1045, personalKind, std::move(personal), personalPlace},
          {1046, wrappedKind, std::move(home)},
          {1020, wrappedKind, std::move(work)},
          {1021, shortKind, u"Email and web page"},
          {1022, shortKind, u"Notes"},
          {1023, shortKind, u"Categories"}};
}

// In the landscape template the sender check box is listed before the heading, so the expected
// numbers start 1004, -1, 1052 instead of -1, 1004, 1052.
std::vector<Control> EmailControls(bool senderFirst) {
  std::vector<Control> controls{{-1, Kind::Label, kInclude},
                                {1004, Kind::Check, u"Sender"},
                                {1052, Kind::Check, u"Recipients"},
                                {1053, Kind::Check, u"Subject"},
                                {1054, Kind::Check, u"Message content"},
                                {1055, Kind::Check, u"Message Delivered:"},
                                {1082, Kind::DropList, u""},
                                {1137, Kind::DatePicker, u""}};
  // Swapping the first two elements is enough, since the rest of the order is the same in every
  // layout.
  if (senderFirst) std::swap(controls[0], controls[1]);
  return controls;
}

std::vector<Control> SmsControls() {
  return {{1048, Kind::Label, kInclude},       {1004, Kind::Check, u"Sender (Name and Phone Number)"},
          {1049, Kind::Check, u"SMS content"}, {1050, Kind::Check, u"SMS delivered"},
          {1070, Kind::DropList, u""},         {1086, Kind::DatePicker, u""}};
}

// Only the wordings for incoming and outgoing calls vary between layouts. The heading and the box
// for missed calls are fixed.
std::vector<Control> CallControls(std::u16string incoming, std::u16string outgoing) {
  return {{1004, Kind::Label, u"Searching include:"},
          {1005, Kind::Check, u"Missed calls"},
          {1006, Kind::Check, std::move(incoming)},
          {1007, Kind::Check, std::move(outgoing)}};
}

// The body, 1139, is the one control whose kind depends on the layout: it scrolls down in two of
// the templates and to the right in the third.
std::vector<Control> ViewerControls(Kind body) {
  return {{1138, Kind::Label, u"From :"},
          {1053, Kind::Label, u"Subject :"},
          {1142, Kind::ReadOnlyEdit, u""},
          {1014, Kind::ReadOnlyEdit, u""},
          {1143, Kind::Label, u"Time :"},
          {1144, Kind::Label, u""},
          {1139, body, u""},
          {1002, Kind::PlainList, u""}};
}

// Every dialog template of this edition.
std::vector<Expected> EditionTemplates() {
  // Known at compile time from the edition. It decides the few places, sizes and wordings that
  // differ below, and which three templates are added at the end.
  constexpr bool legacy = !Edition::hasPhoneKinds;
  const std::vector<int> fileOrder{1133, 1004, 1064, 1065, 1066, 1067, 1134, 1006};
  // Same numbers as fileOrder with 1065 and 1066 exchanged, for the square template 136.
  const std::vector<int> squareFileOrder{1133, 1004, 1064, 1066, 1065, 1067, 1134, 1006};
  std::vector<Expected> templates = {
      {108, 137, 153, MainControls()},
      {127, 183, 108, MainControls()},
      {137, 141, 111, MainControls()},
      {118, 176, 108, AboutControls()},
      {119, 137, 153, AboutControls()},
      {120, 137, 108, AboutControls(legacy ? Place{0, 53, 137, 49} : Place{3, 53, 134, 49})},
      {105, 137, 153, ResetControls()},
      {124, 176, 108, ResetControls()},
      {134, 137, 108, ResetControls()},
      {117, 137, 153, FileControls(fileOrder)},
      {126, 186, 108, FileControls(fileOrder)},
      {136, 137, 108, FileControls(squareFileOrder, legacy ? Place{8, 33, 50, 10} : Place{4, 48, 50, 10})},
      {110, 147, 149, TaskControls()},
      {131, 213, 120, TaskControls()},
      {141, 151, 113, TaskControls()},
      {109, 137, legacy ? 149 : 153, AppointmentControls()},
      {122, 176, 108, AppointmentControls()},
      {132, 137, 108, AppointmentControls()},
      {107, 137, 153,
       ContactControls(Kind::WrappedCheck, Kind::WrappedCheck, Kind::WrappedCheck,
                       u"Personal information\nFirstname, Lastname, title, spouse, children...",
                       u"Home information\nHome and other address",
                       u"Work information\nCompany, work address, assistant...")},
      {123, 176, 108,
       ContactControls(Kind::WrappedCheck, Kind::WrappedCheck, Kind::Check,
                       u"Personal information  Firstname, Lastname, title, spouse, children...",
                       u"Home information  Home and other address",
                       u"Work information  Company, work address, assistant...")},
      {133, 161, 116,
       legacy ? ContactControls(Kind::WrappedLeftCheck, Kind::WrappedCheck, Kind::Check,
                                u"Personal information\nFirstname, Lastname, title, spouse, children...",
                                u"Home information\nHome and other address",
                                u"Work information Company,work address,assistant.......", Place{4, 11, 115, 25})
              : ContactControls(Kind::WrappedLeftCheck, Kind::WrappedCheck, Kind::Check,
                                u"Personal information: Firstname, Lastname, title, spouse, children...",
                                u"Home information: Home and other address",
                                u"Work information Company,work address,assistant.......", Place{4, 15, 141, 17})},
      {112, 137, 153, EmailControls(false)},
      {125, 176, 108, EmailControls(true)},
      {135, 137, 108, EmailControls(false)},
      // Both editions carry the SMS templates.
      {111, 147, 153, SmsControls()},
      {130, 213, 120, SmsControls()},
      {140, 138, 110, SmsControls()},
  };
  // The 27 templates above exist in both editions. Each edition adds three of its own, so either
  // way 30 are expected, and NoOtherDialogTemplates compares the program's resources with exactly
  // this list.
  if (legacy) {
    templates.push_back({148, 137, 151, ViewerControls(Kind::BodyScrollingDown)});
    templates.push_back({147, 186, 110, ViewerControls(Kind::BodyScrollingDown)});
    templates.push_back({149, 138, 110, ViewerControls(Kind::BodyScrollingRight)});
  } else {
    templates.push_back({167, 185, 108, CallControls(u"Incoming calls", u"Outgoing calls")});
    templates.push_back({168, 138, 152, CallControls(u"Incoming calls", u"Outgoing calls")});
    // The square template words two of its boxes differently from the other two layouts, so the
    // texts cannot be shared.
    templates.push_back({169, 138, 110, CallControls(u"Coming calls", u"Outing calls")});
  }
  return templates;
}

// ---- Reading the resources --------------------------------------------------

std::span<const std::byte> ResourceBytes(ResourceType type, int id) {
  // Both type and number must match, since a menu and a dialog may carry the same number. The
  // answer is a view of the program's own bytes, not a copy, and it is empty when there is no such
  // resource, so a missing dialog template shows up as one that cannot be parsed.
  for (const auto& entry : ProgramResources()) {
    if (entry.type == type && entry.id == id) return {reinterpret_cast<const std::byte*>(entry.data), entry.size};
  }
  return {};
}

// A control's class is stored either as a number or as a name. For a named class this answers
// nothing, which compares unequal to every class number, so KindFault can compare without checking
// first which form it has.
std::optional<uint16_t> ClassAtom(const ControlTemplate& control) {
  if (const auto* atom = std::get_if<uint16_t>(&control.windowClass)) return *atom;
  return std::nullopt;
}

std::u16string ClassName(const ControlTemplate& control) {
  if (const auto* name = std::get_if<std::u16string>(&control.windowClass)) return *name;
  return u"";
}

std::u16string Title(const ControlTemplate& control) {
  if (const auto* text = std::get_if<std::u16string>(&control.title)) return *text;
  return u"(a picture)";
}

// The class and style a control of `kind` must have; empty when it has them.
std::string KindFault(const ControlTemplate& control, Kind kind) {
  using namespace platform;
  const uint32_t style = control.style;
  // Turns a condition into the result convention of this function: an empty string when it holds,
  // otherwise the description of what was wanted, which then appears in the test's failure
  // message.
  auto require = [](bool holds, const char* what) { return holds ? std::string() : std::string(what); };
  // The button type is a number kept in some of the style bits, not a set of flags, so it is
  // masked out and compared as a whole.
  const bool autoCheck = ClassAtom(control) == kClassButton && (style & kBsTypeMask) == kBsAutoCheckBox;
  const bool wrapped = (style & kBsMultiLine) != 0 && (style & kBsTop) != 0;
  const bool readOnly = ClassAtom(control) == kClassEdit && (style & kEsReadOnly) != 0;
  // The low style bits mean different things for different classes, so this value says something
  // only about an edit control. The cases below use it only together with a check of the class.
  const bool multiLine = (style & kEsMultiLine) != 0;
  switch (kind) {
    case Kind::Label:
      return require(ClassAtom(control) == kClassStatic, "a static");
    case Kind::Check:
      return require(autoCheck && !wrapped, "a one-line automatic check box");
    case Kind::WrappedCheck:
      return require(autoCheck && wrapped && (style & kBsLeft) == 0, "a wrapped automatic check box");
    case Kind::WrappedLeftCheck:
      return require(autoCheck && wrapped && (style & kBsLeft) != 0, "a wrapped, left-aligned check box");
    case Kind::Edit:
      return require(
          ClassAtom(control) == kClassEdit && (style & kEsAutoHScroll) != 0 && !multiLine && (style & kEsReadOnly) == 0,
          "a one-line edit that scrolls horizontally");
    case Kind::ReadOnlyEdit:
      return require(readOnly && !multiLine, "a read-only one-line edit");
    case Kind::BodyScrollingDown:
      // The other scroll bar has to be absent, so no control can pass for both BodyScrollingDown
      // and BodyScrollingRight.
      return require(readOnly && multiLine && (style & kWsVScroll) != 0 && (style & kWsHScroll) == 0,
                     "a read-only multi-line edit with a vertical scroll bar");
    case Kind::BodyScrollingRight:
      return require(readOnly && multiLine && (style & kWsHScroll) != 0 && (style & kWsVScroll) == 0,
                     "a read-only multi-line edit with a horizontal scroll bar");
    case Kind::DropList:
      // The low two bits hold the combo box type as a number: 1 is simple, 2 drop-down, 3
      // drop-down list. Testing a single bit would let one of the other types through.
      return require(ClassAtom(control) == kClassComboBox && (style & 3) == kCbsDropDownList, "a drop-down list");
    case Kind::ReportList:
      // The list view mode is a number as well. Report is 1 and list is 3, so testing only the
      // report bit would accept a list in list mode too.
      return require(ClassName(control) == kClassListView && (style & kLvsTypeMask) == kLvsReport &&
                         (style & kLvsSortAscending) == 0,
                     "an unsorted list view in report mode");
    case Kind::PlainList:
      return require(ClassName(control) == kClassListView && (style & kLvsTypeMask) == kLvsList,
                     "a list view in list mode");
    case Kind::DatePicker:
      return require(ClassName(control) == kClassDatePicker, "a date picker");
  }
  // Every case returns, so this is reached only with a value that has no case above.
  return "an unknown kind";
}

// ---- Tests ------------------------------------------------------------------

TEST(ResourceTemplates, EveryTemplateHoldsItsControlsInOrder) {
  for (const auto& expected : EditionTemplates()) {
    SCOPED_TRACE("template " + std::to_string(expected.id));
    const auto parsed = host::ui::ParseDialogTemplate(ResourceBytes(ResourceType::Dialog, expected.id));
    // A fatal failure leaves the whole test, so the templates after a missing one are not looked
    // at in that run.
    ASSERT_TRUE(parsed.has_value()) << "missing or malformed";
    EXPECT_EQ(parsed->title, u"Vorel Find");
    // This style bit says that the template carries a font, which is what gives the font name and
    // point size below their meaning.
    EXPECT_NE(parsed->style & platform::kDsSetFont, 0u);
    EXPECT_EQ(parsed->fontName, u"System");
    EXPECT_EQ(parsed->pointSize, 10);
    EXPECT_EQ(parsed->cx, expected.cx);
    EXPECT_EQ(parsed->cy, expected.cy);
    std::vector<int> ids, expectedIds;
    // The template stores a missing number as 0xFFFF, while the expected lists write -1, so it is
    // translated before the two are compared.
    for (const auto& control : parsed->controls) ids.push_back(control.id == 0xFFFF ? -1 : control.id);
    for (const auto& control : expected.controls) expectedIds.push_back(control.id);
    // This has to be fatal: equal lists also have equal lengths, which keeps the index into
    // parsed->controls within range in the loop below.
    ASSERT_EQ(ids, expectedIds);
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
      const auto& want = expected.controls[i];
      const auto& got = parsed->controls[i];
      SCOPED_TRACE("control " + std::to_string(want.id));
      // Converted to UTF-8 so that a mismatch is printed as readable text and not as a row of
      // character codes.
      EXPECT_EQ(Utf16ToUtf8(Title(got)), Utf16ToUtf8(want.text));
      EXPECT_EQ(KindFault(got, want.kind), "");
      EXPECT_NE(got.style & platform::kWsVisible, 0u);
      EXPECT_EQ(got.style & platform::kWsDisabled, 0u);
      if (want.place) {
        EXPECT_EQ(got.x, want.place->x);
        EXPECT_EQ(got.y, want.place->y);
        EXPECT_EQ(got.cx, want.place->cx);
        EXPECT_EQ(got.cy, want.place->cy);
      }
    }
  }
}

// Comparing whole sets works in both directions: a template missing from the program and one that
// belongs only to the other edition both fail, and the message shows the two sets.
TEST(ResourceTemplates, NoOtherDialogTemplates) {
  std::set<int> expected, present;
  for (const auto& t : EditionTemplates()) expected.insert(t.id);
  for (const auto& entry : ProgramResources()) {
    if (entry.type == ResourceType::Dialog) present.insert(entry.id);
  }
  EXPECT_EQ(present, expected);
}

// Each dialog's three templates hold the same identifiers, which RelayoutDialog relies on.
TEST(ResourceTemplates, TheThreeTemplatesOfADialogHoldTheSameControls) {
  // The sets of both editions are listed, 167 to 169 and 147 to 149. In any one build one of these
  // two groups is absent, which the check of the count below allows for.
  const std::vector<std::vector<int>> sets = {{108, 127, 137}, {118, 119, 120}, {105, 124, 134}, {117, 126, 136},
                                              {110, 131, 141}, {109, 122, 132}, {107, 123, 133}, {112, 125, 135},
                                              {111, 130, 140}, {167, 168, 169}, {147, 148, 149}};
  for (const auto& set : sets) {
    // A multiset ignores order but still counts repeated numbers. The order must not matter here,
    // as template 125 lists the sender before the heading while 112 and 135 do not.
    std::vector<std::multiset<int>> controls;
    for (int id : set) {
      const auto parsed = host::ui::ParseDialogTemplate(ResourceBytes(ResourceType::Dialog, id));
      if (!parsed) continue;  // a template of the other edition
      std::multiset<int> ids;
      for (const auto& control : parsed->controls) ids.insert(control.id);
      controls.push_back(ids);
    }
    SCOPED_TRACE("templates " + std::to_string(set[0]));
    // A dialog has either all three of its layouts or none of them. One or two would mean that a
    // layout was left out of this edition.
    ASSERT_TRUE(controls.empty() || controls.size() == 3);
    for (const auto& other : controls) EXPECT_EQ(other, controls.front());
  }
}

struct MenuLine {
  int command;  // 0 for a separator or a popup
  std::string text;
};

// Lists one level only: a popup appears as a line with command 0, and its own entries are read by
// passing its handle in another call. The handle must belong to menus, since the result of Entries
// is used without a check.
std::vector<MenuLine> MenuLines(host::ui::MenuTable& menus, platform::MenuHandle menu) {
  std::vector<MenuLine> lines;
  for (const auto& entry : *menus.Entries(menu)) {
    // The condition covers separators and popups together, so both become 0 whatever command value
    // the entry holds.
    lines.push_back({entry.Separator() || entry.popup ? 0 : entry.command, Utf16ToUtf8(entry.text)});
  }
  return lines;
}

// Declared beside MenuLine so that the comparison of vectors in EXPECT_EQ can find it through the
// argument's type.
bool operator==(const MenuLine& a, const MenuLine& b) { return a.command == b.command && a.text == b.text; }

// GoogleTest finds this by its name and prints a line as 40012 "Options" instead of as raw bytes.
void PrintTo(const MenuLine& line, std::ostream* out) { *out << line.command << " \"" << line.text << "\""; }

TEST(ResourceMenus, MenusOfTheSoftKeys) {
  host::ui::MenuTable menus;
  const auto main = menus.LoadTemplate(ResourceBytes(ResourceType::Menu, kMenuMain));
  ASSERT_TRUE(main);
  // The main menu is a single popup at the top level, and the commands are one level further down,
  // so the test steps into it before reading the lines.
  ASSERT_EQ(menus.Entries(main)->size(), 1u);
  const auto popup = menus.Entries(main)->front().popup;
  ASSERT_TRUE(popup);
  EXPECT_EQ(MenuLines(menus, popup),
            (std::vector<MenuLine>{
                {40012, "Options"}, {40011, "Default options"}, {0, ""}, {40004, "About"}, {40006, "User Manual"}}));
  // The confirm and done menus have no popup around them: their commands stand at the top level
  // and are read directly.
  const auto confirm = menus.LoadTemplate(ResourceBytes(ResourceType::Menu, kMenuConfirm));
  ASSERT_TRUE(confirm);
  EXPECT_EQ(MenuLines(menus, confirm), (std::vector<MenuLine>{{40014, "YES"}, {40018, "NO"}}));
  const auto done = menus.LoadTemplate(ResourceBytes(ResourceType::Menu, kMenuDone));
  ASSERT_TRUE(done);
  EXPECT_EQ(MenuLines(menus, done), (std::vector<MenuLine>{{40020, "Done"}}));
}

TEST(ResourceMenus, SoftKeyStrings) {
  const std::pair<int, std::u16string> strings[] = {{104, u"Go"}, {40009, u"Menu"}};
  for (const auto& [id, text] : strings) {
    const auto bytes = ResourceBytes(ResourceType::String, id);
    std::u16string got;
    // Comparing i + 1 with the size keeps both bytes of a unit in range: an odd last byte is
    // skipped, and an empty resource gives no characters, which then fails the comparison.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      // Units are stored with the low byte first, so the "G" of "Go" is the bytes 47 00 and
      // becomes 0x0047. The shift binds tighter than the or, so only the second byte is moved up.
      const auto unit =
          static_cast<char16_t>(static_cast<unsigned>(bytes[i]) | static_cast<unsigned>(bytes[i + 1]) << 8);
      // Text ends at the first zero unit if there is one, and otherwise at the end of the bytes,
      // so the check does not depend on a terminator.
      if (unit == 0) break;
      got.push_back(unit);
    }
    EXPECT_EQ(Utf16ToUtf8(got), Utf16ToUtf8(text)) << "string " << id;
  }
}

}  // namespace

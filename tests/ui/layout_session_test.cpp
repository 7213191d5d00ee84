// Scripted sessions of the program: the template each screen shape opens,
// and rotation with a dialog open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edition.h"
#include "resources/resource_ids.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/test_device.h"

namespace ui_tests {
namespace {

using nlohmann::json;
using testing_support::Control;
using testing_support::IsDialogEvent;
using testing_support::IsDump;
using testing_support::ProgramSession;
using testing_support::RunScript;
using testing_support::ScriptedProgram;
using testing_support::Session;
using testing_support::TestDevice;

struct Layout {
  const char* name;
  int width;
  int height;
};

constexpr Layout kPortrait{"portrait", 240, 320};
constexpr Layout kLandscape{"landscape", 320, 240};
constexpr Layout kSquare{"square", 240, 240};

// A device with a phone (so that finder offers every kind) and this screen.
json DeviceWithScreen(int width, int height) {
  return {{"screen", {{"width", width}, {"height", height}}}, {"lines", json::array({{{"name", "Cellular Line"}}})}};
}

TEST(ScreenLayoutSession, MainDialogTemplateFollowsTheScreenShape) {
  struct Case {
    int width;
    int height;
    int templateId;
    const char* layout;
  };
  const Case cases[] = {
      {240, 320, kTemplateMainPortrait, "portrait"},
      {320, 240, kTemplateMainLandscape, "landscape"},
      {240, 240, kTemplateMainSquare, "square"},
      // The shape counts, not the size.
      {480, 640, kTemplateMainPortrait, "portrait"},
      {641, 640, kTemplateMainLandscape, "landscape"},
      {480, 480, kTemplateMainSquare, "square"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TestDevice device(DeviceWithScreen(c.width, c.height));
    ASSERT_TRUE(device.Ok());
    const Session session = RunScript(device.Root(), {"dump"});
    EXPECT_EQ(session.exitCode, 0);
    const auto opened = session.Events("dialog");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front()["template"], c.templateId);
    EXPECT_EQ(opened.front()["state"], "open");
    const auto dumps = session.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["dialog"], c.templateId);
    EXPECT_EQ(dumps[0]["layout"], c.layout);
    EXPECT_EQ(dumps[0]["caption"], "Vorel Find");
    EXPECT_TRUE(session.Events("error").empty());
  }
}

TEST(ScreenLayoutSession, RotateCommandSetsTheScreenOfEveryLayout) {
  TestDevice device(DeviceWithScreen(240, 320));
  ASSERT_TRUE(device.Ok());
  const Session session =
      RunScript(device.Root(), {"rotate landscape", "dump", "rotate square", "dump", "rotate portrait", "dump"});
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  // The dialog keeps the template it was made from; the layout is the screen's.
  const char* layouts[] = {"landscape", "square", "portrait"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dumps[i]["layout"], layouts[i]);
    EXPECT_EQ(dumps[i]["dialog"], kTemplateMainPortrait);
  }
  EXPECT_EQ(session.exitCode, 0);
}

// ---- Rotation with a dialog open ---------------------------------------------

// A dialog the main dialog opens: the Type list entry to choose first (none
// for the entries every kind has), the menu command, and its templates.
enum class Bar { Main, Confirmation, Done };

struct DialogCase {
  const char* name;
  const char* kind;
  int command;
  int portrait;
  int landscape;
  int square;
  bool phoneOnly;
  Bar bar = Bar::Done;

  int TemplateFor(const Layout& layout) const {
    if (layout.width == layout.height) return square;
    return layout.width < layout.height ? portrait : landscape;
  }
};

const DialogCase kDialogs[] = {
    {"main", nullptr, 0, kTemplateMainPortrait, kTemplateMainLandscape, kTemplateMainSquare, false, Bar::Main},
    {"file options", "File Name", kCommandFileOption, kTemplateFileOptionsPortrait, kTemplateFileOptionsLandscape,
     kTemplateFileOptionsSquare, false},
    {"task options", "Tasks", kCommandTasksOption, kTemplateTaskOptionsPortrait, kTemplateTaskOptionsLandscape,
     kTemplateTaskOptionsSquare, false},
    {"appointment options", "Appointment", kCommandAppointmentOption, kTemplateAppointmentOptionsPortrait,
     kTemplateAppointmentOptionsLandscape, kTemplateAppointmentOptionsSquare, false},
    {"contact options", "Contact", kCommandContactOption, kTemplateContactOptionsPortrait,
     kTemplateContactOptionsLandscape, kTemplateContactOptionsSquare, false},
    {"email options", "Email", kCommandEmailOption, kTemplateEmailOptionsPortrait, kTemplateEmailOptionsLandscape,
     kTemplateEmailOptionsSquare, false},
    {"sms options", "SMS", kCommandSmsOption, kTemplateSmsOptionsPortrait, kTemplateSmsOptionsLandscape,
     kTemplateSmsOptionsSquare, true},
    {"call options", "Phone Call", kCommandPhoneCallOption, kTemplateCallOptionsPortrait, kTemplateCallOptionsLandscape,
     kTemplateCallOptionsSquare, true},
    {"reset confirmation", nullptr, kCommandDefaultOptions, kTemplateResetPortrait, kTemplateResetLandscape,
     kTemplateResetSquare, false, Bar::Confirmation},
    {"about", nullptr, kCommandAbout, kTemplateAboutPortrait, kTemplateAboutLandscape, kTemplateAboutSquare, false},
};

void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

// The dialogs of this edition: the phone kinds' options exist only where
// the edition has phone kinds.
std::vector<DialogCase> EditionDialogs() {
  std::vector<DialogCase> dialogs;
  for (const auto& dialog : kDialogs)
    if (!dialog.phoneOnly || Edition::hasPhoneKinds) dialogs.push_back(dialog);
  return dialogs;
}

// The program on a device of one screen shape with `dialog` open on top.
class OpenDialog {
 public:
  OpenDialog(const DialogCase& dialog, const Layout& layout)
      : device_(DeviceWithScreen(layout.width, layout.height)), program_(ScriptedProgram(device_.Root())) {
    EXPECT_TRUE(device_.Ok());
    const int mainTemplate = kDialogs[0].TemplateFor(layout);
    ok_ = program_.WaitFor(IsDialogEvent(mainTemplate, "open")).has_value();
    if (!ok_ || dialog.command == 0) return;
    if (dialog.kind) {
      const json main = Dump();
      const json items = Control(main, kMainTypeList)["items"];
      std::size_t position = 0;
      while (position < items.size() && items[position] != dialog.kind) ++position;
      if (position == items.size()) {
        ADD_FAILURE() << dialog.kind << " is not in the Type list";
        ok_ = false;
        return;
      }
      program_.Send("select " + std::to_string(kMainTypeList) + " " + std::to_string(position));
    }
    program_.Send("command " + std::to_string(dialog.command));
    ok_ = program_.WaitFor(IsDialogEvent(dialog.TemplateFor(layout), "open")).has_value();
  }

  bool Ok() const { return ok_; }

  json Dump() {
    program_.Send("dump");
    return program_.WaitFor(IsDump()).value_or(json());
  }

  void Send(const std::string& line) { program_.Send(line); }

  std::vector<json> Errors() const {
    std::vector<json> errors;
    for (const auto& line : program_.Lines()) {
      if (line.is_object() && line.value("event", "") == "error") errors.push_back(line);
    }
    return errors;
  }

 private:
  TestDevice device_;
  ProgramSession program_;
  bool ok_ = false;
};

// What a user does to every control of `dump` that takes input: ticks or
// clears each check box, picks the last entry of each list, types into each
// edit box and picks a day in each date picker. The last control first: a
// check box such as "All Files" disables the controls after it.
std::vector<std::string> ChangeEveryValue(const json& dump) {
  std::vector<std::string> steps;
  const auto& controls = dump["controls"];
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const auto& control = *it;
    if (!control["enabled"].get<bool>() || !control["visible"].get<bool>()) continue;
    const std::string id = std::to_string(control["id"].get<int>());
    const std::string kind = control["class"];
    if (kind == "checkbox") steps.push_back("click " + id);
    if (kind == "combobox" && control["items"].size() > 1)
      steps.push_back("select " + id + " " + std::to_string(control["items"].size() - 1));
    if (kind == "edit" && !control.value("readonly", false)) steps.push_back("type " + id + " vorel");
    if (kind == "datepicker") steps.push_back("date " + id + " 2009-07-15");
  }
  return steps;
}

json WithoutRect(json control) {
  control.erase("rect");
  return control;
}

json ControlsWithoutRects(const json& dump) {
  json controls = json::array();
  for (const auto& control : dump["controls"]) controls.push_back(WithoutRect(control));
  return controls;
}

// The soft keys of a dump's menu bar, as "command text" each.
std::vector<std::string> SoftKeys(const json& dump) {
  std::vector<std::string> keys;
  for (const auto& key : dump["menubar"]["keys"])
    keys.push_back(key["id"].dump() + " " + key["text"].get<std::string>());
  return keys;
}

class RotationSession : public ::testing::TestWithParam<DialogCase> {};

// Every rotation moves each control to the place it has in a dialog opened
// from the new layout's template, and changes none of its values or texts.
TEST_P(RotationSession, ControlsMoveToTheNewTemplateAndKeepTheirValues) {
  const DialogCase& dialog = GetParam();
  const std::pair<Layout, Layout> turns[] = {{kPortrait, kLandscape}, {kLandscape, kSquare}, {kSquare, kPortrait}};
  for (const auto& [from, to] : turns) {
    SCOPED_TRACE(std::string(from.name) + " to " + to.name);
    OpenDialog reference(dialog, to);
    ASSERT_TRUE(reference.Ok());
    const json expected = reference.Dump();

    OpenDialog turned(dialog, from);
    ASSERT_TRUE(turned.Ok());
    const json opened = turned.Dump();
    const std::vector<std::string> keys = dialog.bar == Bar::Main ? std::vector<std::string>{"40013 Go", "40006 Menu"}
                                          : dialog.bar == Bar::Confirmation
                                              ? std::vector<std::string>{"40014 YES", "40018 NO"}
                                              : std::vector<std::string>{"40020 Done"};
    EXPECT_EQ(SoftKeys(opened), keys);
    for (const auto& step : ChangeEveryValue(opened)) turned.Send(step);
    const json before = turned.Dump();
    turned.Send(std::string("rotate ") + to.name);
    const json after = turned.Dump();

    EXPECT_EQ(after["dialog"], dialog.TemplateFor(from));
    EXPECT_EQ(after["layout"], to.name);
    ASSERT_EQ(after["controls"].size(), expected["controls"].size());
    for (std::size_t i = 0; i < after["controls"].size(); ++i) {
      const json& control = after["controls"][i];
      SCOPED_TRACE("control " + control["id"].dump());
      EXPECT_EQ(control["rect"], Control(expected, control["id"])["rect"]);
      EXPECT_EQ(WithoutRect(control), WithoutRect(before["controls"][i]));
    }
    EXPECT_TRUE(turned.Errors().empty()) << turned.Errors().front().dump();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, RotationSession, ::testing::ValuesIn(EditionDialogs()),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

TEST(RotationSession, UserInputChangedWhatTheRotationKeeps) {
  // The comparison above is only as strong as the values set before turning:
  // in the file options dialog at least a check box, a list entry or a text
  // must differ from what the dialog opened with.
  OpenDialog dialog(kDialogs[1], kPortrait);
  ASSERT_TRUE(dialog.Ok());
  const json opened = dialog.Dump();
  for (const auto& step : ChangeEveryValue(opened)) dialog.Send(step);
  const json changed = dialog.Dump();
  EXPECT_NE(ControlsWithoutRects(changed), ControlsWithoutRects(opened));
}

// A relayout never changes a text: a dialog opened from a template worded
// one way keeps that wording on a screen whose template words it otherwise.
TEST(RotationSession, KeepsTheWordingItOpenedWith) {
  struct Case {
    const DialogCase& dialog;
    Layout from;
    Layout to;
    int control;
  };
  const Case cases[] = {
      {kDialogs[4], kPortrait, kLandscape, kContactPersonal},  // "\n" against two blanks
      {kDialogs[4], kLandscape, kSquare, kContactWork},        // blanks against none and seven dots
      {kDialogs[7], kPortrait, kSquare, kCallIncoming},        // "Incoming calls" against "Coming calls"
  };
  for (const auto& c : cases) {
    if (c.dialog.phoneOnly && !Edition::hasPhoneKinds) continue;
    SCOPED_TRACE(std::string(c.dialog.name) + " " + c.from.name + " to " + c.to.name);
    OpenDialog reference(c.dialog, c.to);
    ASSERT_TRUE(reference.Ok());
    const json otherWording = Control(reference.Dump(), c.control)["text"];

    OpenDialog turned(c.dialog, c.from);
    ASSERT_TRUE(turned.Ok());
    const json wording = Control(turned.Dump(), c.control)["text"];
    ASSERT_NE(wording, otherWording) << "the templates should word this control differently";
    turned.Send(std::string("rotate ") + c.to.name);
    EXPECT_EQ(Control(turned.Dump(), c.control)["text"], wording);
  }
}

}  // namespace
}  // namespace ui_tests

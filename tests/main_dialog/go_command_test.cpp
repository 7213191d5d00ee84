// The main dialog watched from inside the program: what it shows when it
// repaints while the run of "Go" blocks, the quiet end of a "Go" with an
// empty Find box (which the soft key, greyed then, does not let the user
// reach), and the attachment copies removed when it closes.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "base/text.h"
#include "core/program_dir.h"
#include "core/search_state.h"
#include "dialogs/screen_layout.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"
#include "host/ui/user_input.h"
#include "host/ui/window_system.h"
#include "platform/ui/controls.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/main_dialog.h"
#include "shell/program_state.h"
#include "tests/main_dialog/devices.h"
#include "tests/main_dialog/kinds.h"
#include "tests/support/test_device.h"

namespace main_dialog_tests {
namespace {

using host::ui::WindowSystem;
using nlohmann::json;

// The user's actions, one step at a time, each given the window system.
class StepBackend : public host::ui::Backend {
 public:
  std::deque<std::function<void(WindowSystem&)>> steps;
  std::vector<nlohmann::ordered_json> events;

  bool RunNextInput(WindowSystem& system) override {
    if (steps.empty()) return false;
    auto step = std::move(steps.front());
    steps.pop_front();
    step(system);
    return true;
  }
  int ShowMessageBox(const host::ui::MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json& event) override { events.push_back(event); }
};

// What the main dialog showed at one moment.
struct Snapshot {
  std::vector<std::vector<std::u16string>> rows;
  bool findBoxEnabled = false;
  bool typeListEnabled = false;
  bool goEnabled = false;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot TakeSnapshot(WindowSystem& system, platform::WindowHandle dialog) {
  Snapshot snapshot;
  if (auto* list = system.FindAs<host::ui::ListView>(platform::GetDlgItem(dialog, kMainResultList))) {
    for (const auto& row : list->Rows()) snapshot.rows.push_back(row.texts);
  }
  snapshot.findBoxEnabled = platform::IsWindowEnabled(platform::GetDlgItem(dialog, kMainFindBox));
  snapshot.typeListEnabled = platform::IsWindowEnabled(platform::GetDlgItem(dialog, kMainTypeList));
  auto* found = system.FindAs<host::ui::Dialog>(dialog);
  auto* bar = found ? system.FindAs<host::ui::MenuBar>(found->MenuBar()) : nullptr;
  const host::ui::SoftKey* go = bar ? bar->Key(kCommandGo) : nullptr;
  snapshot.goEnabled = go && go->Pressable();
  return snapshot;
}

// Every repaint of the main dialog, as it looked then.
std::vector<Snapshot> paints;

bool RecordingProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                        platform::LParam lParam) {
  if (message == platform::kWmPaint) paints.push_back(TakeSnapshot(host::ui::CurrentWindowSystem(), dialog));
  return MainDialogProcedure(dialog, message, wParam, lParam);
}

class GoCommand : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << device_.Error();
    paints.clear();
    instance_ = system_.Modules().Register(ProgramResources());
    state_->programDir = FindProgramDir();
  }

  // Runs the main dialog through `steps`; it closes when they run out. Once
  // per test: the program has ended afterwards.
  void Run(std::vector<std::function<void(WindowSystem&)>> steps) {
    for (auto& step : steps) backend_.steps.push_back(std::move(step));
    OpenDialog(instance_, kMainSearchTemplates, platform::WindowHandle{}, RecordingProcedure,
               platform::PointerParam(state_.get()));
  }

  AttachmentCopies& Copies() { return state_->viewer.copies; }

  static platform::WindowHandle Main(WindowSystem& system) { return system.OpenDialogs().front()->Handle(); }

 protected:
  testing_support::TestDevice device_{EveryKindDevice()};
  std::unique_ptr<ProgramState> state_ = std::make_unique<ProgramState>();
  StepBackend backend_;
  WindowSystem system_{backend_, {240, 320}};
  host::ui::ScopedWindowSystem current_{system_};
  platform::ModuleHandle instance_;
};

TEST_F(GoCommand, RepaintsFindingWithTheInputDisabledBeforeTheRun) {
  Snapshot after;
  Run({[](WindowSystem& s) { host::ui::TypeText(s, kMainFindBox, u"lee"); },
       [](WindowSystem& s) {
         paints.clear();
         host::ui::SendCommand(s, kCommandGo);
       },
       [&](WindowSystem& s) { after = TakeSnapshot(s, Main(s)); }});
  const Snapshot finding{{{u"Finding...", u""}}, false, false, false};
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints.front(), finding);
  // When the run is over: its rows, the input back, "Go" still greyed.
  EXPECT_GT(after.rows.size(), 1u);
  EXPECT_TRUE(after.findBoxEnabled);
  EXPECT_TRUE(after.typeListEnabled);
  EXPECT_FALSE(after.goEnabled);
}

TEST_F(GoCommand, EmptyFindBoxClearsTheRowsAndStopsQuietly) {
  Snapshot searched, after;
  bool sipUpBefore = false;
  Run({[](WindowSystem& s) { host::ui::TypeText(s, kMainFindBox, u"lee"); },
       [](WindowSystem& s) { host::ui::SendCommand(s, kCommandGo); },
       [&](WindowSystem& s) { searched = TakeSnapshot(s, Main(s)); },
       [](WindowSystem& s) { host::ui::SelectEntry(s, kMainTypeList, 1); },
       [&](WindowSystem& s) {
         host::ui::TypeText(s, kMainFindBox, u"");  // greys "Go", raises the input panel
         sipUpBefore = s.SipUp();
         paints.clear();
         platform::SendMessage(Main(s), platform::kWmCommand, kCommandGo, 0);
         after = TakeSnapshot(s, Main(s));
       }});
  ASSERT_FALSE(searched.rows.empty());
  EXPECT_TRUE(after.rows.empty());
  EXPECT_FALSE(after.goEnabled);
  EXPECT_TRUE(after.findBoxEnabled);
  EXPECT_TRUE(after.typeListEnabled);
  for (const auto& paint : paints) EXPECT_TRUE(paint.rows.empty());
  // The kind of the "Go" is kept even so; the input panel stays as it was.
  ASSERT_TRUE(state_->search.searchedKind.has_value());
  EXPECT_EQ(*state_->search.searchedKind, ItemKind::FileName);
  EXPECT_TRUE(sipUpBefore);
  EXPECT_TRUE(system_.SipUp());
}

// Closes the main dialog through OK or through the close message, with one of
// two files of the attachment folder listed as a saved copy.
void ExpectListedCopyRemovedOnClose(GoCommand& test, bool throughOk) {
  const std::string copy = "\\Program Files\\Connections\\Mail Attachments\\copy.txt";
  const std::string kept = "\\Program Files\\Connections\\Mail Attachments\\kept.txt";
  testing_support::TestDevice device(
      json{{"files", {{{"path", copy}, {"text", "a"}}, {{"path", kept}, {"text", "b"}}}}});
  ASSERT_TRUE(device.Ok());
  test.Copies().Remember(*Utf8ToUtf16(copy));
  test.Run({[throughOk](WindowSystem& s) {
    if (throughOk)
      host::ui::SendCommand(s, platform::kIdOk);
    else
      host::ui::CloseDialog(s);
  }});
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(copy)));
  EXPECT_TRUE(std::filesystem::exists(device.HostPath(kept)));
}

TEST_F(GoCommand, ClosingThroughOkRemovesTheListedAttachmentCopies) { ExpectListedCopyRemovedOnClose(*this, true); }

TEST_F(GoCommand, CloseMessageRemovesTheListedAttachmentCopies) { ExpectListedCopyRemovedOnClose(*this, false); }

}  // namespace
}  // namespace main_dialog_tests

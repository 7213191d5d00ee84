// The process entry in this process: the one-copy rule and the main dialog
// it runs.

#include <gtest/gtest.h>

#include "host/ui/dialog.h"
#include "host/ui/window_system.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/process_entry.h"
#include "tests/support/test_device.h"
#include "tests/ui/recording_backend.h"

namespace {

using host::ui::WindowSystem;

class ProcessEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  testing_support::TestDevice device_;
  ui_tests::RecordingBackend backend_;
  WindowSystem system_{backend_, {240, 320}};
  host::ui::ScopedWindowSystem current_{system_};
  platform::ModuleHandle instance_ = system_.Modules().Register(ProgramResources());
};

TEST_F(ProcessEntryTest, EndsWithTheMainDialog) {
  // No input: the main dialog is closed as by its close message.
  EXPECT_EQ(ProcessEntry(instance_), 0);
  const auto dialogs = backend_.Events("dialog");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["template"], kTemplateMainPortrait);
  EXPECT_EQ(dialogs[1]["state"], "closed");
}

TEST_F(ProcessEntryTest, RunningCopyIsBroughtForwardAndNothingElseIsDone) {
  // A window titled "Vorel Find" of any class marks a running copy.
  auto& running = system_.Create<host::ui::Dialog>(nullptr, host::ui::BaseUnits{}, 0);
  running.InitText(u"Vorel Find");

  EXPECT_EQ(ProcessEntry(instance_), 0);

  EXPECT_TRUE(backend_.Events("dialog").empty());
  const auto forward = backend_.Events("foreground");
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_EQ(forward[0]["owned"], true);
}

TEST_F(ProcessEntryTest, AWindowOfAnotherTitleIsNoRunningCopy) {
  auto& other = system_.Create<host::ui::Dialog>(nullptr, host::ui::BaseUnits{}, 0);
  other.InitText(u"Vorel Finder");
  EXPECT_EQ(ProcessEntry(instance_), 0);
  EXPECT_EQ(backend_.Events("dialog").size(), 2u);
}

}  // namespace

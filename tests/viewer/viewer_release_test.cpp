// Opening an email in-process, with the window system driven by a few
// script lines: everything taken from the message store is given back when
// the viewer has closed, and openings that find nothing take nothing.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/options.h"
#include "host/store/messages/messaging_counters.h"
#include "host/ui/dialog.h"
#include "host/ui/headless/script.h"
#include "host/ui/window_system.h"
#include "resources/program_resources.h"
#include "search/messages/email_search.h"
#include "search/run/result_tables.h"
#include "search/run/row_sink.h"
#include "search/run/search_run.h"
#include "tests/viewer/viewer_devices.h"
#include "viewer/legacy_email.h"

namespace viewer_tests {
namespace {

using testing_support::TestDevice;

// The user's part: script lines performed one per input; what the window
// system reports is kept.
class ScriptedUser : public host::ui::Backend {
 public:
  explicit ScriptedUser(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}

  bool RunNextInput(host::ui::WindowSystem& system) override {
    while (!lines_.empty()) {
      const std::string line = lines_.front();
      lines_.pop_front();
      if (host::ui::RunScriptLine(system, line, ++lineNumber_)) return true;
    }
    return false;
  }
  int ShowMessageBox(const host::ui::MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json& event) override { reports_.push_back(json::parse(event.dump())); }

  std::vector<int> ViewerDumps() const {
    std::vector<int> dumps;
    for (const auto& report : reports_)
      if (report.value("type", "") == "dump") dumps.push_back(report.value("dialog", 0));
    return dumps;
  }

 private:
  std::deque<std::string> lines_;
  int lineNumber_ = 0;
  std::vector<json> reports_;
};

class NoRows : public RowSink {
 public:
  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int, const char16_t*, const char16_t*) override {}
};

class ViewerReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOptions(options_);
    host::MessagingStoreCounters() = {};
    host::MessagingStoreFaults() = {};
  }
  void TearDown() override { host::MessagingStoreFaults() = {}; }

  std::unique_ptr<ResultTables> tables_ = std::make_unique<ResultTables>();
  ViewerState viewer_;
  SearchOptions options_{};

  // Runs an email search for "Kept" on the current device; the results found.
  int32_t SearchKept() {
    char16_t query[30] = u"Kept";
    NoRows rows;
    SearchState search;
    RunSearch({options_, /*matchCase=*/false, /*hasPhone=*/false, search, *tables_}, ItemKind::Email, query, rows);
    return tables_->emailResults.count;
  }

  // Opens email `index` with the user doing `lines`; the dumps of the viewer.
  std::vector<int> Open(int index, std::vector<std::string> lines) {
    ScriptedUser user(std::move(lines));
    host::ui::WindowSystem system(user, {240, 320});
    host::ui::ScopedWindowSystem current(system);
    // The viewer opens over a dialog of the program's module, as over the main dialog.
    auto& owner = system.Create<host::ui::Dialog>(nullptr, host::ui::BaseUnits{}, 0);
    owner.SetModule(system.Modules().Register(ProgramResources()));
    OpenLegacyEmail(viewer_, *tables_, index, owner.Handle());
    viewer_.copies.RemoveAll();  // while the device is current
    return user.ViewerDumps();
  }
};

json TwoStoreDevice() {
  const json message = Message("Kept", "body", {Attachment("a.txt", "a"), Attachment("b.txt", "b")});
  return Device({Store("ActiveSync", {{"Inbox", {message}}}), Store("Work", {{"Inbox", {message}}})});
}

TEST_F(ViewerReleaseTest, EverythingTakenIsGivenBackWhenTheViewerHasClosed) {
  TestDevice device(TwoStoreDevice());
  ASSERT_TRUE(device.Ok());
  ASSERT_EQ(SearchKept(), 2);
  const host::MessagingCounters afterSearch = host::MessagingStoreCounters();
  // Each of the two viewers is looked at and closed, and its list tapped.
  EXPECT_EQ(Open(0, {"tap 1002 1", "dump", "command 1", "dump", "command 1"}), (std::vector<int>{148, 148}));
  const auto& counters = host::MessagingStoreCounters();
  EXPECT_TRUE(counters.AllReleased(/*keptBuffers=*/2)) << "only the results' entry ids stay";
  EXPECT_EQ(counters.logons - afterSearch.logons, 3) << "one logon of the opening, one per folder looked in";
  EXPECT_FALSE(tables_->emailResults.entries[0].message.IsOpen()) << "the shown message is dropped after the viewer";
}

TEST_F(ViewerReleaseTest, OpeningsThatFindNothingTakeNothing) {
  const struct {
    const char* what;
    int index;
    int32_t folder;           // written into the result's view record
    int logonsBeforeFailure;  // -1: every logon succeeds
  } cases[] = {
      {"a folder kind that is none of the five", 0, 5, -1},
      {"a negative index", -1, 0, -1},
      {"an index past the table", kEmailResultCapacity, 0, -1},
      {"the folder's own logon fails", 0, 0, 1},
      {"no logon at all", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDevice device(TwoStoreDevice());
    ASSERT_TRUE(device.Ok());
    ASSERT_EQ(SearchKept(), 2);
    tables_->emailViewRecords[0].folder = c.folder;
    host::MessagingStoreFaults().logonsBeforeFailure = c.logonsBeforeFailure;
    EXPECT_TRUE(Open(c.index, {"dump", "command 1", "dump", "command 1"}).empty()) << "no viewer was shown";
    host::MessagingStoreFaults() = {};
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased(/*keptBuffers=*/2));
  }
}

}  // namespace
}  // namespace viewer_tests

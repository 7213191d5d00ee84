// The connection, the folder walk and the opening of found items.

#include "search/pim/pim_connection.h"

#include <string>

#include "search/pim/contact_search.h"
#include "search/pim/task_search.h"
#include "tests/pim/pim_search_support.h"
#include "tests/support/test_device.h"

namespace {

using pim_testing::PimSearchTest;
using pim_testing::Query;
using testing_support::TestDevice;

// The place in the list, counted from 1, is the position the tests expect for the task.
nlohmann::json Tasks(std::initializer_list<nlohmann::json> tasks) { return {{"tasks", tasks}}; }

class PimConnectionTest : public PimSearchTest {};

TEST_F(PimConnectionTest, ConnectionHoldsOneLogonUntilItGoes) {
  TestDevice device;
  {
    PimConnection connection;
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(host::PimStoreCounters().comStarts, 1);
    EXPECT_EQ(host::PimStoreCounters().apps, 1);
    EXPECT_EQ(host::PimStoreCounters().loggedOn, 1);
    EXPECT_TRUE(connection.OpenFolder(platform::kFolderTasks).IsOpen());
  }
  EXPECT_TRUE(host::PimStoreCounters().AllReleased());
}

// A connection that fails releases what it had at once, while it still lives.
TEST_F(PimConnectionTest, FailedConnectLeavesNothingOpen) {
  {
    SCOPED_TRACE("application object cannot be created");
    TestDevice device(nlohmann::json{{"pim", "unavailable"}});
    PimConnection connection;
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(host::PimStoreCounters().AllReleased());
    EXPECT_FALSE(connection.OpenFolder(platform::kFolderTasks).IsOpen()) << "no folder without a connection";
  }
  {
    SCOPED_TRACE("logon fails");
    TestDevice device;
    std::filesystem::remove(device.Root() / "store.db");
    PimConnection connection;
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(host::PimStoreCounters().AllReleased());
  }
}

// Each store step that can fail ends the search with an empty table and
// everything released.
TEST_F(PimConnectionTest, WalkEndsEmptyWhenAStepFails) {
  TestDevice device(Tasks({{{"Subject", "rent"}}}));
  bool host::PimFaults::*const faults[] = {&host::PimFaults::defaultFolder, &host::PimFaults::items,
                                           &host::PimFaults::count};
  for (auto fault : faults) {
    host::PimStoreFaults() = {};
    host::PimStoreFaults().*fault = true;
    taskResults.count = 7;
    SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
    EXPECT_EQ(taskResults.count, 0);
    EXPECT_EQ(host::PimStoreCounters().itemFetches, 0);
    EXPECT_TRUE(host::PimStoreCounters().AllReleased());
  }
}

TEST_F(PimConnectionTest, EmptyFolderGivesAnEmptyTable) {
  TestDevice device;
  taskResults.count = 3;
  SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
  EXPECT_EQ(taskResults.count, 0);
}

TEST_F(PimConnectionTest, AnItemThatCannotBeFetchedLeavesNoGap) {
  TestDevice device(Tasks({{{"Subject", "rent 1"}},
                           {{"Subject", "rent 2"}, {"unreadable", true}},
                           {{"Subject", "other"}},
                           {{"Subject", "rent 4"}}}));
  SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
  ASSERT_EQ(taskResults.count, 2);
  EXPECT_EQ(taskResults.entries[0].position, 1);
  EXPECT_EQ(taskResults.entries[1].subject, u"rent 4");
  EXPECT_EQ(taskResults.entries[1].position, 4);
}

// 150 matching items: the 100 at the lowest positions, and no item past the
// 100th is asked for.
TEST_F(PimConnectionTest, FullTableStopsTheWalk) {
  nlohmann::json tasks = nlohmann::json::array();
  for (int i = 1; i <= 150; ++i) tasks.push_back({{"Subject", "rent " + std::to_string(i)}});
  tasks[10]["Subject"] = "other";  // one miss among the first hundred
  TestDevice device(nlohmann::json{{"tasks", tasks}});
  SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
  ASSERT_EQ(taskResults.count, 100);
  EXPECT_EQ(taskResults.entries[0].position, 1);
  EXPECT_EQ(taskResults.entries[99].position, 101);
  EXPECT_EQ(taskResults.entries[99].subject, u"rent 101");
  EXPECT_EQ(host::PimStoreCounters().itemFetches, 101);
}

TEST_F(PimConnectionTest, OpenItemShowsTheItemAtItsPosition) {
  TestDevice device(nlohmann::json{{"tasks", {{{"Subject", "a"}}, {{"Subject", "b"}, {"unreadable", true}}}},
                                   {"contacts", {{{"FirstName", "Ann"}}}}});
  EXPECT_TRUE(PimOpenItem(platform::kFolderTasks, 1));
  EXPECT_TRUE(PimOpenItem(platform::kFolderContacts, 1));
  EXPECT_FALSE(PimOpenItem(platform::kFolderTasks, 2)) << "cannot be fetched";
  EXPECT_FALSE(PimOpenItem(platform::kFolderTasks, 3)) << "past the count";
  EXPECT_FALSE(PimOpenItem(platform::kFolderCalendar, 1)) << "an empty folder";
  EXPECT_FALSE(PimOpenItem(11, 1)) << "not a default folder";
  const std::vector<host::PimDisplayEvent> expected = {{platform::kFolderTasks, 1}, {platform::kFolderContacts, 1}};
  EXPECT_EQ(host::RecordedPimDisplays(), expected);
  EXPECT_TRUE(host::PimStoreCounters().AllReleased());
}

TEST_F(PimConnectionTest, OpenItemFailsWithoutAStore) {
  TestDevice device(nlohmann::json{{"pim", "unavailable"}});
  EXPECT_FALSE(PimOpenItem(platform::kFolderTasks, 1));
  // The return value alone would not show whether something was displayed before the failure.
  EXPECT_TRUE(host::RecordedPimDisplays().empty());
}

}  // namespace

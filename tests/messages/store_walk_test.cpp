// The walk over the message stores, seen through the email search: which
// stores and folders are searched and in what order, the 200-entry limit,
// and the faults of stores, folders and messages, all answered quietly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/edition.h"
#include "host/store/messages/entry_id.h"
#include "search/messages/email_search.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using message_testing::Column;
using message_testing::Counters;
using message_testing::Faults;
using message_testing::Inbox;
using message_testing::Numbered;
using message_testing::Query;
using message_testing::Stores;
using nlohmann::json;
using testing_support::TestDevice;
using Subjects = std::vector<std::string>;

// The edition with the viewer keeps each hit's entry id in the value array
// it was read in; the other keeps a copy of its contents-table row's.
constexpr bool kLegacy = Edition::hasMessageViewer;
constexpr int KeptBuffers(int hits) { return kLegacy ? hits : 0; }

class StoreWalkTest : public message_testing::MessageStoreTest {
 protected:
  void ReleaseKept() override { message_testing::FreeEntryIds(emailResults); }

  Subjects SearchEmailFor(std::u16string_view query) {
    SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(query));
    return Column(emailResults, &EmailResult::subject);
  }
};

// A store whose standard folders each hold one message named after the
// store and the folder, and two other folders that are never searched.
json FullStore(const std::string& name) {
  json folders = json::object();
  for (const char* folder : {"Inbox", "Outbox", "Drafts", "Sent Items", "Deleted Items"})
    folders[folder] = json::array({{{"subject", "walk " + name + " " + folder}}});
  folders["Inbox\\Old"] = json::array({{{"subject", "walk " + name + " Inbox\\Old"}}});
  folders["Projects"] = json::array({{{"subject", "walk " + name + " Projects"}}});
  return {{"name", name}, {"folders", folders}};
}

TEST_F(StoreWalkTest, StoresInTheirOrderAndTheFiveStandardFoldersInTheirs) {
  TestDevice device(Stores({FullStore("ActiveSync"), Inbox("SMS", {{{"subject", "walk SMS Inbox"}}}),
                            Inbox("sms", {{{"subject", "walk sms Inbox"}}}), FullStore("Home")}));
  // The fixture's folders come in the order of their names, the walk takes
  // them by kind; subfolders and folders the user made are never searched.
  EXPECT_EQ(
      SearchEmailFor(u"walk"),
      (Subjects{"walk ActiveSync Inbox", "walk ActiveSync Outbox", "walk ActiveSync Drafts",
                "walk ActiveSync Sent Items", "walk ActiveSync Deleted Items", "walk sms Inbox", "walk Home Inbox",
                "walk Home Outbox", "walk Home Drafts", "walk Home Sent Items", "walk Home Deleted Items"}));
  EXPECT_EQ(Counters().storeOpens, 4) << "the SMS store is opened too, only not searched";
}

TEST_F(StoreWalkTest, OnlyTheStandardFoldersAStoreNamesAreSearched) {
  // No Inbox: its subfolder and a folder called "inbox" are other folders.
  TestDevice device(Stores({{{"name", "Mail"},
                             {"folders",
                              {{"Inbox\\Old", {{{"subject", "walk old"}}}},
                               {"inbox", {{{"subject", "walk small inbox"}}}},
                               {"Sent Items", {{{"subject", "walk sent"}}}}}}}}));
  EXPECT_EQ(SearchEmailFor(u"walk"), Subjects{"walk sent"});
}

TEST_F(StoreWalkTest, StoresThatCannotBeOpenedOrNamed) {
  json fixture = Stores({Inbox("Locked", {{{"subject", "walk locked"}}}), Inbox("", {{{"subject", "walk empty name"}}}),
                         Inbox("SMS", {{{"subject", "walk unnamed"}}}), Inbox("After", {{{"subject", "walk after"}}})});
  fixture["stores"][0]["unopenable"] = true;
  fixture["stores"][2]["noDisplayName"] = true;  // an SMS store that cannot say so is searched as unnamed
  TestDevice device(fixture);
  EXPECT_EQ(SearchEmailFor(u"walk"), (Subjects{"walk empty name", "walk unnamed", "walk after"}));
  EXPECT_EQ(Counters().storeOpens, 3);
}

TEST_F(StoreWalkTest, TwoHundredEntriesEndTheReadingButEveryStoreIsStillOpened) {
  json first = Inbox("First", Numbered("hit ", 205));
  first["folders"]["Outbox"] = Numbered("hit outbox ", 3);
  TestDevice device(Stores({first, Inbox("Second", Numbered("hit second ", 3))}));
  const Subjects found = SearchEmailFor(u"hit");
  ASSERT_EQ(found.size(), 200u);
  EXPECT_EQ(found.front(), "hit 0");
  EXPECT_EQ(found.back(), "hit 199");
  if (kLegacy)
    EXPECT_EQ(Counters().messageOpens, 200) << "no message is read once the table is full";
  else
    EXPECT_EQ(Counters().contentsRows, 200) << "no row is read once the table is full";
  EXPECT_EQ(Counters().storeOpens, 2);
  EXPECT_TRUE(Counters().AllReleased(KeptBuffers(200))) << "only the entry ids of the 200 hits are kept";
}

TEST_F(StoreWalkTest, MessagesThatAreNotHitsLeaveNothingBehind) {
  TestDevice device(
      Stores({Inbox("Mail", {{{"subject", "keep me"}}, {{"subject", "not me"}}, {{"subject", "keep"}}})}));
  EXPECT_EQ(SearchEmailFor(u"keep"), (Subjects{"keep me", "keep"}));
  EXPECT_TRUE(Counters().AllReleased(KeptBuffers(2)));
  EXPECT_EQ(Counters().messageOpens, 3);
}

TEST_F(StoreWalkTest, FaultyMessagesAreSkippedOrReadAsTheyCan) {
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "walk 1"}, {"unopenable", true}},
                                           {{"subject", "walk 2"}, {"noEntryId", true}},
                                           {{"subject", "walk 3"}, {"busy", true}},
                                           {{"subject", "walk 4"}}})}));
  // The unopenable one is skipped; after the busy one the row read is asked
  // again and the folder goes on.
  ASSERT_EQ(SearchEmailFor(u"walk"), (Subjects{"walk 2", "walk 3", "walk 4"}));
  for (int32_t i = 0; i < emailResults.count; ++i) {
    const platform::Binary id = emailResults.entries[i].entryId.Get();
    EXPECT_TRUE(host::EntryIdRow(id.Span(), host::EntryKind::Message).has_value())
        << "entry " << i << " keeps a message's entry id (from its row when its own cannot be read)";
  }
  const platform::Binary rowId = emailResults.entries[0].entryId.Get();
  const platform::Binary ownId = emailResults.entries[1].entryId.Get();
  EXPECT_NE(std::vector<uint8_t>(rowId.bytes, rowId.bytes + rowId.byteCount),
            std::vector<uint8_t>(ownId.bytes, ownId.bytes + ownId.byteCount));
}

TEST_F(StoreWalkTest, ALibraryLogonOrTableThatCannotBeHadFindsNothing) {
  struct Case {
    const char* why;
    json more;
    host::MessagingFaults faults;
  };
  host::MessagingFaults logon, scanLogon, storesTable, contentsTable;
  logon.logon = true;
  scanLogon.logonsBeforeFailure = 1;  // the walk logs on, every folder scan's logon fails
  storesTable.storesTable = true;
  contentsTable.contentsTable = true;
  const Case cases[] = {
      {"messaging unavailable", {{"messaging", "unavailable"}}, {}},
      {"no logon", json::object(), logon},
      {"no second logon", json::object(), scanLogon},
      {"no stores table", json::object(), storesTable},
      {"no contents table", json::object(), contentsTable},
  };
  for (const auto& c : cases) {
    TestDevice device(Stores({Inbox("Mail", {{{"subject", "walk"}}})}, c.more));
    Faults() = c.faults;
    EXPECT_TRUE(SearchEmailFor(u"walk").empty()) << c.why;
    EXPECT_TRUE(Counters().AllReleased()) << c.why;
    Faults() = {};
  }
}

TEST_F(StoreWalkTest, AMissingOrDamagedStoreFindsNothing) {
  {
    TestDevice device(Stores({Inbox("Mail", {{{"subject", "walk"}}})}));
    const auto store = device.Root() / "store.db";
    std::filesystem::remove(store);
    EXPECT_TRUE(SearchEmailFor(u"walk").empty());
    EXPECT_FALSE(std::filesystem::exists(store)) << "the search never makes a store";
  }
  {
    TestDevice device(Stores({Inbox("Mail", {{{"subject", "walk"}}})}));
    std::ofstream(device.Root() / "store.db", std::ios::binary | std::ios::trunc) << "not a database at all";
    EXPECT_TRUE(SearchEmailFor(u"walk").empty());
  }
}

TEST_F(StoreWalkTest, SearchingNeverChangesTheStore) {
  // The MIME text is opened for writing and creating, also where it is missing.
  TestDevice device(Stores({Inbox(
      "Mail", {{{"subject", "walk"}, {"mime", "To: a <a@x>\r\n\r\nwalk\r\n"}}, {{"subject", "walk without text"}}})}));
  const auto store = device.Root() / "store.db";
  const std::string before = message_testing::FileBytes(store);
  ASSERT_FALSE(before.empty());
  options_.mailContent = 1;
  EXPECT_EQ(SearchEmailFor(u"walk").size(), 2u);
  EXPECT_EQ(message_testing::FileBytes(store), before);
}

}  // namespace

// What the legacy edition's email search keeps for its own viewer: the
// delivered text in the device's zone (empty for an unsent message) and the
// kind of the folder that held the message.

#include <gtest/gtest.h>

#include <string>

#include "search/messages/email_search.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using message_testing::Query;
using message_testing::Stores;
using nlohmann::json;
using testing_support::TestDevice;

// Runs the email search on small test devices and checks the view record of each hit, where
// emailViewRecords[i] belongs to emailResults.entries[i]. Both tests build a device, search and
// then read the records by index. Results and records outlive a single search, so the first test
// clears the records beforehand, while the second depends on what its own earlier search left
// there.
class EmailViewRecordTest : public message_testing::MessageStoreTest {
 protected:
  void ReleaseKept() override { message_testing::FreeEntryIds(emailResults); }
};

TEST_F(EmailViewRecordTest, DeliveredTextAndFolderOfEachHit) {
  json mail = {{"name", "Mail"},
               {"folders",
                {{"Inbox", {{{"subject", "v inbox"}, {"delivered", "2008-03-06T03:30:05Z"}}}},
                 {"Drafts", {{{"subject", "v draft"}, {"delivered", "2008-03-01T08:00:00Z"}, {"flags", 8}}}},
                 {"Deleted Items", {{{"subject", "v deleted"}}}}}}};
  TestDevice device(Stores({mail}, {{"timeZone", "America/New_York"}}));
  // Blank records ensure that the texts and folders checked below come from this search.
  for (auto& record : emailViewRecords) record = EmailViewRecord{};
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"v "));
  ASSERT_EQ(emailResults.count, 3);
  struct Expected {
    const char16_t* delivered;
    FolderKind folder;
  };
  // 03:30:05Z on 6 March is five hours earlier in New York, so the day changes too; the seconds
  // print as 5, without padding. The draft does have a delivery time, so its empty text must come
  // from its flags.
  const Expected expected[] = {
      {u"3/5/2008  22:30:5", FolderKind::Inbox},  // the local day and time
      {u"", FolderKind::Drafts},                  // unsent
      {u"", FolderKind::DeletedItems},            // no delivery time
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(emailViewRecords[i].delivered, expected[i].delivered) << i;
    EXPECT_EQ(emailViewRecords[i].folder, static_cast<int32_t>(expected[i].folder)) << i;
  }
  KeepEmailViewTexts(emailViewRecords, emailResults.entries[1], 1);
  EXPECT_EQ(emailViewRecords[1].subject, u"v draft");
}

TEST_F(EmailViewRecordTest, ALaterHitOverwritesTheWholeRecord) {
  TestDevice device(Stores({{{"name", "Mail"},
                             {"folders",
                              {{"Inbox", {{{"subject", "first"}, {"delivered", "2008-03-05T10:00:00Z"}}}},
                               {"Outbox", {{{"subject", "second"}}}}}}}}));
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"first"));
  ASSERT_EQ(emailResults.count, 1);
  ASSERT_EQ(emailViewRecords[0].delivered, u"3/5/2008  10:0:0");
  // The only hit lands in record 0 again. It has no delivery time, so the old text goes only if
  // the search writes the empty one.
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"second"));
  ASSERT_EQ(emailResults.count, 1);
  EXPECT_TRUE(emailViewRecords[0].delivered.Empty()) << "the first search's delivered text is overwritten";
  EXPECT_EQ(emailViewRecords[0].folder, static_cast<int32_t>(FolderKind::Outbox));
}

}  // namespace

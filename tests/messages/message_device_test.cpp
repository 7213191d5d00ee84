// A device made by the device tool from a fixture file with message stores,
// searched by email through its real store.db.

#include <gtest/gtest.h>

#include <memory>

#include "core/edition.h"
#include "host/device/device.h"
#include "search/messages/email_search.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using message_testing::Column;
using message_testing::Query;
using Subjects = std::vector<std::string>;

// Makes a device from fixture text with the device tool, makes it the current one and runs email
// searches against it. SetUp does this before the test body, and the body then repeats SearchEmail
// on the same shared results, each search replacing the last one's hits. The fixture pairs a
// message that should be found with others that should not: in a subfolder, in a user's folder and
// in the SMS store.
constexpr char kFixture[] = R"({
  "messaging": "available",
  "stores": [
    {"name": "ActiveSync", "folders": {
      "Inbox": [
        {"subject": "Budget", "sender": "ann@example.com", "senderName": "Ann Lee",
         "delivered": "2008-03-05T23:59:00Z", "flags": 0,
         "mime": "From: ann@example.com\r\nTo: Bob <bob@example.com>\r\nSubject: Budget\r\n\r\nThe figures.\r\n",
         "body": "The figures.", "recipients": [{"name": "Bob", "address": "bob@example.com"}],
         "attachments": [{"name": "notes.txt", "text": "hello"}, {"name": "a.bin", "base64": "AAE="}]}
      ],
      "Outbox": [], "Drafts": [], "Sent Items": [], "Deleted Items": [],
      "Inbox\\Old": [{"subject": "never found"}],
      "Projects": [{"subject": "never found either"}]
    }},
    {"name": "SMS", "folders": {"Inbox": [
      {"subject": "See you at 5", "senderName": "Ann Lee", "sender": "+1 (555) 123-4567",
       "delivered": "2008-03-05T10:00:00Z"}
    ]}}
  ],
  "callLog": "available",
  "calls": [
    {"start": "2008-05-03T23:59:50Z", "end": "2008-05-04T00:00:10Z", "direction": "incoming",
     "number": "(555) 123-4567", "name": "Ann Lee", "nameType": "w"}
  ]
})";

class MessageDeviceTest : public message_testing::MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    std::string error;
    auto device = testing_support::DeviceMadeByTool(kFixture, temp_.Path(), error);
    // A fatal failure here makes the test framework skip the test body, so no search runs without
    // a device.
    ASSERT_TRUE(device) << error;
    current_ = std::make_unique<host::ScopedDevice>(std::move(*device));
  }
  void ReleaseKept() override { message_testing::FreeEntryIds(emailResults); }

 private:
  // Declared before current_ and so destroyed after it: the device is let go before the directory
  // it was made in.
  testing_support::TempDir temp_;
  std::unique_ptr<host::ScopedDevice> current_;
};

TEST_F(MessageDeviceTest, EmailOfTheExampleDevice) {
  // Neither the subject nor the sender contains "bob"; it stands only in the recipient and in the
  // MIME headers.
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"bob"));
  ASSERT_EQ(Column(emailResults, &EmailResult::subject), Subjects{"Budget"});
  EXPECT_EQ(emailResults.entries[0].sender, u"ann@example.com");
  // "figures" occurs only in the body and the MIME text, so this hit needs the content search. The
  // option stays on for the two searches below.
  options_.mailContent = 1;
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"figures"));
  EXPECT_EQ(Column(emailResults, &EmailResult::subject), Subjects{"Budget"});
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"never"));
  EXPECT_EQ(emailResults.count, 0) << "the subfolder and the user's folder are not searched";
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"see you"));
  EXPECT_EQ(emailResults.count, 0) << "the SMS store is not searched by email";
}

}  // namespace

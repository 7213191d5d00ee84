// The message kinds' tables in an All Items run: SMS before the PIM kinds,
// email after them, calls last, and the whole list cut at 300 rows while
// each table keeps what its search found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/detect_phone.h"
#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"
#include "search/run/result_tables.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;

// Keeps the subject column of every row.
class SubjectSink : public RowSink {
 public:
  // A new listing starts from nothing, so the indexes and the size checked below count the rows of
  // one run only.
  void ClearRows() override { subjects.clear(); }
  void SetRowCountHint(int) override {}
  void AddResultRow(int, const char16_t* subject, const char16_t*) override {
    subjects.push_back(Utf16ToUtf8(subject));
  }

  // UTF-8 copies of the texts, in the order the rows came, so an index here is the row's place in
  // the list.
  std::vector<std::string> subjects;
};

class AllItemsMessagesTest : public message_testing::MessageStoreTest {
 protected:
  // Both tables hold entry ids that have to be freed after a test that ran the email and the SMS
  // search.
  void ReleaseKept() override {
    message_testing::FreeEntryIds(emailResults);
    message_testing::FreeEntryIds(smsResults);
  }
};

// Makes `count` messages that carry a sender name and no subject; the expectations below find that
// name in the subject column ("item sms 0").
json Texts(const std::string& prefix, int count) {
  json messages = json::array();
  for (int i = 0; i < count; ++i) messages.push_back({{"senderName", prefix + std::to_string(i)}});
  return messages;
}

TEST_F(AllItemsMessagesTest, SmsFirstEmailLaterAndThreeHundredRowsInAll) {
  json calls = json::array();
  for (int i = 0; i < 3; ++i) calls.push_back({{"name", "item call " + std::to_string(i)}, {"direction", "incoming"}});
  testing_support::TestDevice device({{"lines", json::array({{{"name", "Cellular Line"}}})},
                                      {"stores",
                                       {message_testing::Inbox("SMS", Texts("item sms ", 150)),
                                        message_testing::Inbox("Mail", message_testing::Numbered("item mail ", 160))}},
                                      {"tasks", {{{"Subject", "item task"}}}},
                                      {"calls", calls}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // The device has to exist before this is asked, since its cellular line is what the answer rests
  // on. Without a phone the run could not be expected to fill the call table, so the test stops
  // here.
  const bool hasPhone = DecideHasPhone();
  ASSERT_TRUE(hasPhone);
  FixedText<30> query;
  query.Assign(u"item");
  SubjectSink sink;
  SearchState search;
  RunSearch({options_, /*matchCase=*/false, hasPhone, search, *tables_}, ItemKind::AllItems, query.Data(), sink);
  // 150 SMS and 1 task leave room for 149 of the 160 emails: 150 + 1 + 149 = 300. The last row is
  // therefore "item mail 148", and emails 149 to 159 and the three calls get no row.
  ASSERT_EQ(sink.subjects.size(), 300u);
  EXPECT_EQ(sink.subjects[0], "item sms 0");
  EXPECT_EQ(sink.subjects[149], "item sms 149");
  EXPECT_EQ(sink.subjects[150], "item task");
  EXPECT_EQ(sink.subjects[151], "item mail 0");
  EXPECT_EQ(sink.subjects[299], "item mail 148");
  EXPECT_EQ(smsResults.count, 150);
  EXPECT_EQ(emailResults.count, 160) << "the table keeps what the search found";
  EXPECT_EQ(callResults.count, 3) << "the calls are searched, only not listed";
}

}  // namespace

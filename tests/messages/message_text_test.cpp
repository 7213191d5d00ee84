// The texts of a message as the library hands them back are SQLite's own
// UTF-16 reading of what store.db holds, whatever it holds: text in and out
// of UTF-8, a number, or a BLOB in a text column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"
#include "tests/support/test_device.h"

namespace {

using namespace platform;
using nlohmann::json;
using testing_support::TestDevice;

// The values written over the subjects of the Inbox's messages, in order.
const char* const kStoredSubjects[] = {
    "'Plain'",
    "'caf' || char(233) || ' ' || char(128222)",  // beyond ASCII and beyond the basic plane
    "CAST(X'41C3' AS TEXT)",                       // a lead byte with nothing after it
    "CAST(X'EDA080EFBFBE80FE' AS TEXT)",           // a surrogate, a non-character, stray and bad bytes
    "42",                                          // a number
    "X'480069000000'",                             // a BLOB: read as UTF-16, a zero unit in it
};

// SQLite's UTF-16 of the subject of message `id`.
std::u16string SqliteText16(host::Database& store, int64_t id) {
  host::Statement read = store.Prepare("SELECT subject FROM msg_messages WHERE id = ?1");
  read.Bind(1, id);
  if (read.Step() != host::Statement::StepResult::Row) return u"(no row)";
  return std::u16string(read.ColumnText16(0));
}

TEST(MessageTexts, EveryStoredValueReadsAsSqliteReadsItInUtf16) {
  json inbox = json::array();
  for (std::size_t i = 0; i < std::size(kStoredSubjects); ++i) inbox.push_back({{"subject", "x"}});
  TestDevice device(json{{"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", inbox}}}}}}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  auto store = host::Database::Open(host::CurrentDevice().StorePath(), host::OpenMode::ReadWrite);
  ASSERT_TRUE(store.has_value());
  std::vector<std::u16string> expected;
  for (std::size_t i = 0; i < std::size(kStoredSubjects); ++i) {
    const int64_t id = static_cast<int64_t>(i) + 1;
    ASSERT_TRUE(store->Execute(std::string("UPDATE msg_messages SET subject = ") + kStoredSubjects[i] +
                               " WHERE id = " + std::to_string(id)))
        << store->LastError();
    expected.push_back(SqliteText16(*store, id));
  }

  {
    MapiLibrary library;
    MapiSession session;
    ASSERT_TRUE(Succeeded(MapiLibrary::Initialize(nullptr, library)));
    ASSERT_TRUE(Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session)));
    MapiTable stores;
    RowSet row;
    MsgStore msgStore;
    ASSERT_TRUE(Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores)));
    ASSERT_TRUE(Succeeded(stores.QueryRows(1, 0, row)) && row.Count() == 1);
    ASSERT_TRUE(Succeeded(session.OpenMsgStore(0, row.Row(0)[0].binary, nullptr, 0, msgStore)));
    const uint32_t inboxTag[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inboxId;
    MapiFolder folder;
    MapiTable contents;
    ASSERT_TRUE(Succeeded(msgStore.GetProps(inboxTag, MAPI_UNICODE, inboxId)));
    ASSERT_TRUE(Succeeded(msgStore.OpenEntry(inboxId[0].binary, nullptr, 0, folder)));
    ASSERT_TRUE(Succeeded(folder.GetContentsTable(0, contents)));
    std::vector<RowSet> ids;
    RowSet id;
    while (Succeeded(contents.QueryRows(1, 0, id)) && id.Count() == 1) ids.push_back(std::move(id));
    ASSERT_EQ(ids.size(), expected.size());
    const uint32_t subjectTag[] = {PR_SUBJECT_W};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      MapiMessage message;
      ASSERT_TRUE(Succeeded(session.OpenEntry(ids[i].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message)));
      PropValueArray subject;
      ASSERT_TRUE(Succeeded(message.GetProps(subjectTag, MAPI_UNICODE, subject)));
      ASSERT_EQ(subject[0].tag, PR_SUBJECT_W) << kStoredSubjects[i];
      // The library's texts end at their first zero unit.
      EXPECT_EQ(std::u16string(subject[0].text), std::u16string(expected[i].c_str())) << kStoredSubjects[i];
    }
    session.Logoff(0, 0, 0);
  }
  EXPECT_TRUE(host::MessagingStoreCounters().AllReleased());
}

}  // namespace

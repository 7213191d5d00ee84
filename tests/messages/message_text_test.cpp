// The texts of a message as the library hands them back are SQLite's own
// UTF-16 reading of what store.db holds, whatever it holds: text in and out
// of UTF-8, a number, or a BLOB in a text column.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "base/stored_utf8.h"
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

// A device whose Inbox holds one message for each of kStoredSubjects, and
// SQLite's UTF-16 reading of each, in order.
class MessageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << device_.Error();
    auto store = host::Database::Open(host::CurrentDevice().StorePath(), host::OpenMode::ReadWrite);
    ASSERT_TRUE(store.has_value());
    for (std::size_t i = 0; i < std::size(kStoredSubjects); ++i) {
      const int64_t id = static_cast<int64_t>(i) + 1;
      ASSERT_TRUE(store->Execute(std::string("UPDATE msg_messages SET subject = ") + kStoredSubjects[i] +
                                 " WHERE id = " + std::to_string(id)))
          << store->LastError();
      expected_.push_back(SqliteText16(*store, id));
    }
  }

  static json Device() {
    json inbox = json::array();
    for (std::size_t i = 0; i < std::size(kStoredSubjects); ++i) inbox.push_back({{"subject", "x"}});
    return json{{"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", inbox}}}}}}};
  }

  // Logs on, opens the Inbox's contents table and hands it to `use`.
  template <typename Use>
  void WithInbox(Use use) {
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
      use(session, contents);
      session.Logoff(0, 0, 0);
    }
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased());
  }

  TestDevice device_{Device()};
  std::vector<std::u16string> expected_;
};

TEST_F(MessageTexts, EveryStoredValueReadsAsSqliteReadsItInUtf16) {
  WithInbox([&](MapiSession& session, MapiTable& contents) {
    std::vector<RowSet> ids;
    RowSet id;
    while (Succeeded(contents.QueryRows(1, 0, id)) && id.Count() == 1) ids.push_back(std::move(id));
    ASSERT_EQ(ids.size(), expected_.size());
    const uint32_t subjectTag[] = {PR_SUBJECT_W};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      MapiMessage message;
      ASSERT_TRUE(Succeeded(session.OpenEntry(ids[i].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message)));
      PropValueArray subject;
      ASSERT_TRUE(Succeeded(message.GetProps(subjectTag, MAPI_UNICODE, subject)));
      ASSERT_EQ(subject[0].tag, PR_SUBJECT_W) << kStoredSubjects[i];
      // The library's texts end at their first zero unit.
      EXPECT_EQ(std::u16string(subject[0].text), std::u16string(expected_[i].c_str())) << kStoredSubjects[i];
    }
  });
}

// The units of a text in the 8-bit type, read as the searches read them.
std::u16string StoredUnits(std::span<const unsigned char> bytes) {
  std::u16string units;
  stored_utf8::Units reader(bytes);
  char16_t unit;
  while (reader.Next(unit)) units.push_back(unit);
  return units;
}

TEST_F(MessageTexts, ContentsRowsHoldTheSameTextsInEitherType) {
  constexpr uint32_t kSubject8 = PropTag(PropId(PR_SUBJECT_W), kPropTypeString8);
  WithInbox([&](MapiSession&, MapiTable& contents) {
    const uint32_t columns[] = {PR_ENTRYID, PR_SUBJECT_W, kSubject8};
    ASSERT_TRUE(Succeeded(contents.SetColumns(columns, 0)));
    for (std::size_t i = 0; i < expected_.size(); ++i) {
      std::span<const PropValue> row;
      ASSERT_TRUE(Succeeded(contents.ReadRow(row)));
      ASSERT_EQ(row.size(), 3u);
      ASSERT_EQ(row[1].tag, PR_SUBJECT_W) << kStoredSubjects[i];
      EXPECT_EQ(std::u16string(row[1].text), std::u16string(expected_[i].c_str())) << kStoredSubjects[i];
      const bool isText = i + 1 < expected_.size();  // the column keeps the number as text, not the BLOB
      if (isText) {
        ASSERT_EQ(row[2].tag, kSubject8) << kStoredSubjects[i];
        EXPECT_EQ(StoredUnits(row[2].utf8), expected_[i]) << kStoredSubjects[i];
      } else {
        ASSERT_EQ(row[2].tag, PR_SUBJECT_W) << kStoredSubjects[i] << ": given as UTF-16";
        EXPECT_EQ(std::u16string(row[2].text), std::u16string(expected_[i].c_str())) << kStoredSubjects[i];
      }
    }
    std::span<const PropValue> end;
    ASSERT_TRUE(Succeeded(contents.ReadRow(end)));
    EXPECT_TRUE(end.empty());
  });
}

}  // namespace

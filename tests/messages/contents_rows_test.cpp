// A folder's contents table hands out the message properties a search reads
// as its columns, read from the store as the table is read: the same values
// the messages give, missing ones and messages that do not open told apart,
// busy rows answered as QueryRows answers them, and row sets that keep
// their own copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"
#include "tests/support/test_device.h"

namespace {

using namespace platform;
using nlohmann::json;
using testing_support::TestDevice;

// The same properties under the 8-bit string type, so that the table hands out the stored bytes
// and not UTF-16 text.
constexpr uint32_t kSubject8 = PropTag(PropId(PR_SUBJECT_W), kPropTypeString8);
constexpr uint32_t kSenderName8 = PropTag(PropId(PR_SENDER_NAME_W), kPropTypeString8);
// The order matters: the tests reach a value by its place here, so row[1] is the subject and
// row[5] the sender's address. The address keeps its Unicode type, so both kinds of text are
// covered.
constexpr uint32_t kColumns[] = {PR_ENTRYID, kSubject8, kSenderName8, PR_MESSAGE_DELIVERY_TIME, PR_MESSAGE_FLAGS,
                                 PR_SENDER_EMAIL_ADDRESS_W};

// Four messages for four outcomes, and the tests count on their order: one with every column, one
// that cannot be opened, one after which the next read answers busy, and one that lacks all but
// the sender name.
const json kDevice = {
    {"stores",
     {{{"name", "SMS"},
       {"folders",
        {{"Inbox",
          {{{"subject", "caf\u00e9 one"}, {"senderName", "Ann"}, {"sender", "555"}, {"flags", 8},
            {"delivered", "2008-03-05T10:00:00Z"}},
           {{"subject", "locked"}, {"senderName", "Bob"}, {"unopenable", true}},
           {{"subject", "busy after"}, {"busy", true}},
           {{"senderName", "no subject"}}}}}}}}}};

std::string Ascii(std::span<const unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

class ContentsRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first so that the row count and the release check cover this test alone.
    host::MessagingStoreCounters() = {};
    ASSERT_TRUE(device_.Ok()) << device_.Error();
    ASSERT_TRUE(Succeeded(MapiLibrary::Initialize(nullptr, library_)));
    ASSERT_TRUE(Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session_)));
    MapiTable stores;
    RowSet row;
    ASSERT_TRUE(Succeeded(session_.GetMsgStoresTable(MAPI_UNICODE, stores)));
    // The device has a single store, so the first row is the one wanted, and its first column is
    // the entry id to open it with.
    ASSERT_TRUE(Succeeded(stores.QueryRows(1, 0, row)) && row.Count() == 1);
    ASSERT_TRUE(Succeeded(session_.OpenMsgStore(0, row.Row(0)[0].binary, nullptr, 0, store_)));
    const uint32_t inboxTag[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inboxId;
    ASSERT_TRUE(Succeeded(store_.GetProps(inboxTag, MAPI_UNICODE, inboxId)));
    ASSERT_TRUE(Succeeded(store_.OpenEntry(inboxId[0].binary, nullptr, 0, folder_)));
    ASSERT_TRUE(Succeeded(folder_.GetContentsTable(0, contents_)));
    // From here on, rows have the layout of `kColumns`; every test starts before the first row.
    ASSERT_TRUE(Succeeded(contents_.SetColumns(kColumns, 0)));
  }
  // The members outlive this function, so they are emptied by hand before the release check. They
  // go from the innermost object outwards: table, folder, store, then the session after its
  // logoff, and the library last.
  void TearDown() override {
    contents_ = MapiTable();
    folder_ = MapiFolder();
    store_ = MsgStore();
    session_.Logoff(0, 0, 0);
    session_ = MapiSession();
    library_ = MapiLibrary();
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased());
  }

  // Declared first, so the device is built before the messaging objects and destroyed after them.
  TestDevice device_{kDevice};
  MapiLibrary library_;
  MapiSession session_;
  MsgStore store_;
  MapiFolder folder_;
  MapiTable contents_;
};

TEST_F(ContentsRowsTest, RowsCarryTheMessagesProperties) {
  std::span<const PropValue> row;
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  ASSERT_EQ(row.size(), std::size(kColumns));
  // The row's values are those the message itself gives.
  MapiMessage message;
  // The row's entry id has to be good enough to open the message, which then gives its own
  // delivery time to compare with the row's.
  ASSERT_TRUE(Succeeded(session_.OpenEntry(row[0].binary, nullptr, MAPI_BEST_ACCESS, message)));
  const uint32_t ownTags[] = {PR_MESSAGE_DELIVERY_TIME, PR_MESSAGE_FLAGS, PR_SENDER_EMAIL_ADDRESS_W};
  PropValueArray own;
  ASSERT_TRUE(Succeeded(message.GetProps(ownTags, MAPI_UNICODE, own)));
  EXPECT_EQ(row[1].tag, kSubject8);
  EXPECT_EQ(Ascii(row[1].utf8), "caf\xc3\xa9 one") << "the stored UTF-8 as it is";
  EXPECT_EQ(Ascii(row[2].utf8), "Ann");
  EXPECT_EQ(row[3].tag, PR_MESSAGE_DELIVERY_TIME);
  EXPECT_EQ(row[3].fileTime.ticks, own[0].fileTime.ticks);
  EXPECT_EQ(row[4].longValue, 8);
  ASSERT_EQ(row[5].tag, PR_SENDER_EMAIL_ADDRESS_W) << "a text of the Unicode type in UTF-16";
  EXPECT_EQ(std::u16string(row[5].text), u"555");

  // The second row is the locked message. The read itself succeeds; the failure shows in each
  // column but the entry id, as an error-typed value with the no-access code.
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  ASSERT_EQ(row.size(), std::size(kColumns));
  EXPECT_EQ(row[0].tag, PR_ENTRYID) << "a message that does not open still has its entry id";
  for (std::size_t i = 1; i < row.size(); ++i) {
    EXPECT_EQ(PropType(row[i].tag), kPropTypeError) << i;
    EXPECT_EQ(row[i].error, kMapiErrorNoAccess) << i;
  }
}

TEST_F(ContentsRowsTest, MissingValuesBusyRowsAndTheEnd) {
  std::span<const PropValue> row;
  // Steps over the complete and the locked message and stops on the one marked busy.
  for (int skipped = 0; skipped < 3; ++skipped) ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  EXPECT_EQ(Ascii(row[1].utf8), "busy after");
  // Busy leaves the row empty, just as the end of the table does, so a reader has to look at the
  // result before it takes an empty row for the end. The position is kept: the next read gives the
  // fourth message.
  EXPECT_EQ(contents_.ReadRow(row), MAPI_E_BUSY);
  EXPECT_TRUE(row.empty());
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row))) << "asked again, the table goes on";
  ASSERT_EQ(row.size(), std::size(kColumns));
  EXPECT_EQ(Ascii(row[2].utf8), "no subject");
  // Columns 0 and 2 are left out because this message has them. The others report "not found",
  // which sets a missing value apart from the no-access code of a message that does not open.
  for (std::size_t i : {1u, 3u, 4u, 5u}) {
    EXPECT_EQ(PropType(row[i].tag), kPropTypeError) << i;
    EXPECT_EQ(row[i].error, kMapiErrorNotFound) << i;
  }
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  EXPECT_TRUE(row.empty()) << "the end";
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  EXPECT_TRUE(row.empty()) << "and it stays there";
  // Seven reads were made, but the busy answer and the two at the end handed out no row and are
  // not counted.
  EXPECT_EQ(host::MessagingStoreCounters().contentsRows, 4);
}

TEST_F(ContentsRowsTest, RowSetsKeepTheirTextsPastLaterReads) {
  RowSet first, second;
  ASSERT_TRUE(Succeeded(contents_.QueryRows(1, 0, first)));
  std::span<const PropValue> row;
  ASSERT_TRUE(Succeeded(contents_.ReadRow(row)));
  // The first message went to `first` and the locked one to ReadRow, so this set begins at the
  // third. It asks for five rows and gets one.
  ASSERT_TRUE(Succeeded(contents_.QueryRows(5, 0, second)));
  EXPECT_EQ(second.Count(), 1u) << "a row set ends after a row the next read of which answers busy";
  ASSERT_EQ(first.Count(), 1u);
  EXPECT_EQ(Ascii(first.Row(0)[1].utf8), "caf\xc3\xa9 one");
  EXPECT_EQ(std::u16string(first.Row(0)[5].text), u"555");
  EXPECT_EQ(Ascii(second.Row(0)[1].utf8), "busy after");
  // Emptying one set must not touch the texts of the other, so `second` is read again afterwards.
  first = RowSet();
  EXPECT_EQ(Ascii(second.Row(0)[1].utf8), "busy after");
}

}  // namespace

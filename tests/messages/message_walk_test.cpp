// Messages opened while their folder's contents table lives are read by the
// walk over that folder, and their streams through blob handles moved from
// message to message. Whatever the order messages are opened in, and
// whichever folder they are in, each must read as the lookup by key reads it.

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

json Message(const std::string& subject, bool withMime = true) {
  json message = {{"subject", subject}};
  if (withMime) message["mime"] = "To: <" + subject + ">\r\n\r\n" + subject + " text";
  return message;
}

const json kDevice = {{"stores",
                       {{{"name", "Mail"},
                         {"folders",
                          {{"Inbox", {Message("in1"), Message("in2", false), Message("in3"), Message("in4")}},
                           {"Outbox", {Message("out1"), Message("out2")}}}}}}}};

class MessageWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << device_.Error();
    ASSERT_TRUE(Succeeded(MapiLibrary::Initialize(nullptr, library_)));
    ASSERT_TRUE(Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session_)));
    MapiTable stores;
    RowSet row;
    ASSERT_TRUE(Succeeded(session_.GetMsgStoresTable(MAPI_UNICODE, stores)));
    ASSERT_TRUE(Succeeded(stores.QueryRows(1, 0, row)) && row.Count() == 1);
    ASSERT_TRUE(Succeeded(session_.OpenMsgStore(0, row.Row(0)[0].binary, nullptr, 0, store_)));
  }
  void TearDown() override {
    store_ = MsgStore();
    session_.Logoff(0, 0, 0);
    session_ = MapiSession();
    library_ = MapiLibrary();
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased());
  }

  // The contents table of the standard folder `tag` and its entry ids, in order.
  MapiTable Contents(uint32_t tag, std::vector<RowSet>& ids) {
    const uint32_t tags[] = {tag};
    PropValueArray folderId;
    MapiFolder folder;
    MapiTable contents;
    if (!Succeeded(store_.GetProps(tags, MAPI_UNICODE, folderId)) ||
        !Succeeded(store_.OpenEntry(folderId[0].binary, nullptr, 0, folder)) ||
        !Succeeded(folder.GetContentsTable(0, contents)))
      return contents;
    RowSet row;
    while (Succeeded(contents.QueryRows(1, 0, row)) && row.Count() == 1) ids.push_back(std::move(row));
    return contents;
  }

  // The subject and the MIME text of the message, as one text.
  std::string Read(const RowSet& id) {
    MapiMessage message;
    if (!Succeeded(session_.OpenEntry(id.Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message))) return "(no open)";
    const uint32_t tags[] = {PR_SUBJECT_W};
    PropValueArray subject;
    message.GetProps(tags, MAPI_UNICODE, subject);
    std::string read;
    for (const char16_t* unit = subject[0].text; unit && *unit; ++unit) read += static_cast<char>(*unit);
    return read + "|" + MimeText(message);
  }

  static std::string MimeText(MapiMessage& message) {
    Stream stream;
    if (!Succeeded(message.OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, MAPI_MODIFY | MAPI_CREATE, stream)))
      return "(no stream)";
    std::string bytes;
    char piece[7];
    uint32_t got = 0;
    while (Succeeded(stream.Read(piece, sizeof piece, got)) && got > 0) bytes.append(piece, got);
    return bytes;
  }

  TestDevice device_{kDevice};
  MapiLibrary library_;
  MapiSession session_;
  MsgStore store_;
};

std::string Expected(const std::string& subject, bool withMime = true) {
  return subject + "|" + (withMime ? "To: <" + subject + ">\r\n\r\n" + subject + " text" : "");
}

TEST_F(MessageWalkTest, MessagesReadTheSameInAnyOrder) {
  std::vector<RowSet> inbox, outbox;
  MapiTable outboxContents = Contents(PR_IPM_OUTBOX_ENTRYID, outbox);
  MapiTable inboxContents = Contents(PR_CE_IPM_INBOX_ENTRYID, inbox);  // the walk is over the Inbox
  ASSERT_EQ(inbox.size(), 4u);
  ASSERT_EQ(outbox.size(), 2u);
  struct Open {
    const RowSet& id;
    std::string expected;
    const char* why;
  };
  const Open opens[] = {
      {inbox[0], Expected("in1"), "the first message: a seek"},
      {inbox[1], Expected("in2", false), "the next: one step; no MIME text, an empty stream"},
      {inbox[3], Expected("in4"), "one passed over"},
      {inbox[3], Expected("in4"), "the same again"},
      {inbox[0], Expected("in1"), "back to the start"},
      {outbox[1], Expected("out2"), "a message of another folder"},
      {inbox[2], Expected("in3"), "and back in the walked folder"},
  };
  for (const auto& open : opens) EXPECT_EQ(Read(open.id), open.expected) << open.why;
  inboxContents = MapiTable();  // the walk ends with its table
  EXPECT_EQ(Read(inbox[2]), Expected("in3")) << "after the walk";
  EXPECT_EQ(Read(outbox[0]), Expected("out1")) << "after the walk, another folder";
}

// A message reads its texts when they are first asked for, wherever the
// walk stands by then.
TEST_F(MessageWalkTest, TextsAskedForLaterAreTheMessagesOwn) {
  std::vector<RowSet> inbox;
  MapiTable contents = Contents(PR_CE_IPM_INBOX_ENTRYID, inbox);
  ASSERT_EQ(inbox.size(), 4u);
  MapiMessage first, second, last;
  for (auto [message, index] : {std::pair{&first, 0}, {&second, 1}, {&last, 3}})
    ASSERT_TRUE(Succeeded(session_.OpenEntry(inbox[index].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, *message)));
  const auto subject = [](MapiMessage& message) {
    PropValueArray value;
    if (!Succeeded(HrGetOneProp(message, PR_SUBJECT_W, value)) || !value[0].text) return std::u16string(u"(none)");
    return std::u16string(value[0].text);
  };
  EXPECT_EQ(subject(second), u"in2") << "the walk has gone past it";
  EXPECT_EQ(subject(first), u"in1") << "opened before the others";
  contents = MapiTable();  // the walk ends
  EXPECT_EQ(subject(last), u"in4") << "after the walk";
}

TEST_F(MessageWalkTest, StreamsOpenAtOnceReadTheirOwnMessages) {
  std::vector<RowSet> inbox;
  MapiTable contents = Contents(PR_CE_IPM_INBOX_ENTRYID, inbox);
  ASSERT_EQ(inbox.size(), 4u);
  MapiMessage first, third;
  ASSERT_TRUE(Succeeded(session_.OpenEntry(inbox[0].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, first)));
  EXPECT_EQ(MimeText(first), "To: <in1>\r\n\r\nin1 text");  // its handle is kept when the stream ends
  ASSERT_TRUE(Succeeded(session_.OpenEntry(inbox[2].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, third)));
  Stream firstStream, thirdStream;
  ASSERT_TRUE(Succeeded(third.OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, 0, thirdStream)));  // the kept one
  ASSERT_TRUE(Succeeded(first.OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, 0, firstStream)));  // a new one
  char piece[9] = {};
  uint32_t got = 0;
  ASSERT_TRUE(Succeeded(thirdStream.Read(piece, 8, got)));
  EXPECT_EQ(std::string(piece, got), "To: <in3");
  ASSERT_TRUE(Succeeded(firstStream.Read(piece, 8, got)));
  EXPECT_EQ(std::string(piece, got), "To: <in1");
  contents = MapiTable();  // the walk ends while both streams are open
  ASSERT_TRUE(Succeeded(thirdStream.Read(piece, 8, got)));
  EXPECT_EQ(std::string(piece, got), ">\r\n\r\nin3");
}

}  // namespace

// The message and call-log sections of device fixtures: what they write to
// store.db as the messaging library hands it back, and bad sections refused
// with an error that names the key, leaving nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/fixtures/fixture.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/call_log.h"
#include "platform/messaging.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using namespace platform;
using nlohmann::json;
using testing_support::TempDir;
using testing_support::TestDevice;

// The first message of the first store's Inbox, opened through the library.
class FirstInboxMessage {
 public:
  // Walks from the library to the message: session, first store, Inbox, first row of its contents.
  // Any failing step returns early and leaves message_ unopened, so tests check Message().IsOpen()
  // before relying on it. In both tables the first column of the row is used as the entry id to
  // open next.
  FirstInboxMessage() {
    if (!Succeeded(MapiLibrary::Initialize(nullptr, library_)) ||
        !Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session_)))
      return;
    MapiTable stores;
    RowSet row;
    if (!Succeeded(session_.GetMsgStoresTable(MAPI_UNICODE, stores)) || !Succeeded(stores.QueryRows(1, 0, row)) ||
        row.Count() != 1 || !Succeeded(session_.OpenMsgStore(0, row.Row(0)[0].binary, nullptr, 0, store_)))
      return;
    const uint32_t inboxTag[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inbox;
    MapiFolder folder;
    MapiTable contents;
    RowSet first;
    // GetProps can succeed although the store lacks the property, so the returned tag is compared
    // with the requested one before its binary value is used as an entry id.
    if (!Succeeded(store_.GetProps(inboxTag, MAPI_UNICODE, inbox)) || inbox[0].tag != inboxTag[0] ||
        !Succeeded(store_.OpenEntry(inbox[0].binary, nullptr, 0, folder)) ||
        !Succeeded(folder.GetContentsTable(0, contents)) || !Succeeded(contents.QueryRows(1, 0, first)) ||
        first.Count() != 1)
      return;
    session_.OpenEntry(first.Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message_);
  }
  // Members are destroyed only after this body has run, so the message and the store are released
  // by hand first; otherwise they would still be open at Logoff.
  ~FirstInboxMessage() {
    message_ = MapiMessage();
    store_ = MsgStore();
    session_.Logoff(0, 0, 0);
  }

  MapiMessage& Message() { return message_; }

  // The property `tag`, or nothing when the message lacks it.
  const PropValue* Prop(uint32_t tag) {
    const uint32_t tags[] = {tag};
    // The array is kept in values_ because the returned pointer points into it; a local array
    // would be gone on return.
    values_.emplace_back();
    if (!Succeeded(message_.GetProps(tags, MAPI_UNICODE, values_.back())) || values_.back()[0].tag != tag)
      return nullptr;
    return &values_.back()[0];
  }

  // The bytes of a stream over the property `tag` of `object`.
  static std::string StreamBytes(MapiProp& object, uint32_t tag) {
    Stream stream;
    // The marker text keeps a stream that fails to open apart from one that opens and is empty.
    if (!Succeeded(object.OpenProperty(tag, IID_IStream, 0, 0, stream))) return "(does not open)";
    std::string bytes;
    // Smaller than some streams may be, so the loop appends piece by piece until a read fails or
    // yields zero bytes. Only the `got` bytes are appended, as the last piece may be short.
    char piece[64];
    uint32_t got = 0;
    while (Succeeded(stream.Read(piece, sizeof piece, got)) && got > 0) bytes.append(piece, got);
    return bytes;
  }

 private:
  MapiLibrary library_;
  MapiSession session_;
  MsgStore store_;
  MapiMessage message_;
  std::vector<PropValueArray> values_;
};

// A null value and a value without text both give "(missing)", so an absent property cannot pass
// for an empty string.
std::u16string Text(const PropValue* value) { return value && value->text ? value->text : u"(missing)"; }

TEST(MessageFixture, AMessageAsTheLibraryHandsItBack) {
  TestDevice device(
      {{"timeZone", "America/New_York"},
       {"stores",
        {{{"name", "ActiveSync"},
          {"folders",
           {{"Inbox",
             {{{"subject", "Budget"},
               {"sender", "ann@example.com"},
               {"senderName", "Ann Lee"},
               {"delivered", "2008-03-05T05:00:00"},
               {"flags", 9},
               {"mime", "To: Bob <bob@x>\r\n\r\nhi"},
               {"body", "The figures."},
               {"recipients", {{{"name", "Bob"}, {"address", "bob@x"}}, {{"address", "cc@x"}}}},
               {"attachments", {{{"name", "notes.txt"}, {"text", "hello"}}, {{"base64", "AAE="}}}}}}}}}}}}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  {
    // The inner scope closes the message, tables and attachments before the counters are read
    // below; anything still open would count as unreleased.
    FirstInboxMessage message;
    ASSERT_TRUE(message.Message().IsOpen());
    EXPECT_EQ(Text(message.Prop(PR_SUBJECT_W)), u"Budget");
    EXPECT_EQ(Text(message.Prop(PR_SENDER_EMAIL_ADDRESS_W)), u"ann@example.com");
    EXPECT_EQ(Text(message.Prop(PR_SENDER_NAME_W)), u"Ann Lee");
    const PropValue* delivered = message.Prop(PR_MESSAGE_DELIVERY_TIME);
    ASSERT_NE(delivered, nullptr);
    // 05:00 in New York in early March is 10:00 UTC, and the ticks are that instant in
    // 100-nanosecond steps since 1601.
    EXPECT_EQ(delivered->fileTime.ticks, 128491848000000000u) << "a device-local time, stored as UTC";
    const PropValue* flags = message.Prop(PR_MESSAGE_FLAGS);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->longValue, 9);
    EXPECT_EQ(FirstInboxMessage::StreamBytes(message.Message(), PR_CE_MIME_TEXT), "To: Bob <bob@x>\r\n\r\nhi");
    // The body comes back as UTF-16, low byte first: 12 characters make 24 bytes. The length is
    // given because the string would otherwise end at its first zero byte.
    EXPECT_EQ(FirstInboxMessage::StreamBytes(message.Message(), PR_BODY_W),
              std::string("T\0h\0e\0 \0f\0i\0g\0u\0r\0e\0s\0.\0", 24));

    MapiTable recipients;
    ASSERT_TRUE(Succeeded(message.Message().GetRecipientTable(0, recipients)));
    std::vector<std::u16string> texts;
    RowSet row;
    // Reads one row at a time until none is left and flattens the columns, name before address.
    // The second recipient has no name, hence "(missing)" ahead of cc@x.
    while (Succeeded(recipients.QueryRows(1, 0, row)) && row.Count() == 1)
      for (const PropValue& value : row.Row(0)) texts.push_back(value.text ? value.text : u"(missing)");
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Bob", u"bob@x", u"(missing)", u"cc@x"}));

    // Attachments are opened by their position in the fixture, here the later one first. Its
    // base64 text decodes to the two bytes 0 and 1, so the expected string needs an explicit
    // length as well.
    MapiAttach second;
    ASSERT_TRUE(Succeeded(message.Message().OpenAttach(1, nullptr, 0, second)));
    EXPECT_EQ(FirstInboxMessage::StreamBytes(second, PR_ATTACH_DATA_BIN), std::string("\0\1", 2));
    MapiAttach first;
    ASSERT_TRUE(Succeeded(message.Message().OpenAttach(0, nullptr, 0, first)));
    EXPECT_EQ(FirstInboxMessage::StreamBytes(first, PR_ATTACH_DATA_BIN), "hello");
  }
  EXPECT_TRUE(host::MessagingStoreCounters().AllReleased());
}

TEST(MessageFixture, AbsentKeysAreMissingProperties) {
  // The Inbox holds one message with no keys at all. It must still open, with its properties
  // absent rather than empty or zero.
  TestDevice device(json{{"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", {json::object()}}}}}}}});
  FirstInboxMessage message;
  ASSERT_TRUE(message.Message().IsOpen());
  for (uint32_t tag :
       {PR_SUBJECT_W, PR_SENDER_EMAIL_ADDRESS_W, PR_SENDER_NAME_W, PR_MESSAGE_DELIVERY_TIME, PR_MESSAGE_FLAGS})
    EXPECT_EQ(message.Prop(tag), nullptr) << std::hex << tag;
  Stream stream;
  EXPECT_FALSE(Succeeded(message.Message().OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, 0, stream)));
}

TEST(MessageFixture, DeliveryTimesInEachForm) {
  // The same instant as UTC text, as device-local text and as a file time.
  const json forms[] = {"2008-03-05T10:00:00Z", "2008-03-05T05:00:00", 128491848000000000u};
  // Each form gets a device of its own. The message is declared after the device, so it is closed
  // before the device goes.
  for (const auto& form : forms) {
    TestDevice device({{"timeZone", "America/New_York"},
                       {"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", {{{"delivered", form}}}}}}}}}});
    FirstInboxMessage message;
    const PropValue* delivered = message.Prop(PR_MESSAGE_DELIVERY_TIME);
    ASSERT_NE(delivered, nullptr) << form.dump();
    EXPECT_EQ(delivered->fileTime.ticks, 128491848000000000u) << form.dump();
  }
}

TEST(MessageFixture, CallsInTheirOrderWithTheirDirections) {
  TestDevice device(json{{"calls",
                          {{{"direction", "missed"}, {"number", "1"}},
                           {{"direction", "incoming"}, {"name", "Ann"}, {"nameType", "w"}},
                           {{"direction", "outgoing"}, {"start", "2008-05-03T23:59:50Z"}},
                           {{"direction", 7}}}}});
  CallLog log;
  ASSERT_TRUE(Succeeded(PhoneOpenCallLog(log)));
  std::vector<int32_t> directions;
  // Has no upper bound of its own: the seek or the read past the last entry fails and ends the
  // loop. The comparison of all directions at the end then also proves the number of entries.
  for (uint32_t index = 0;; ++index) {
    uint32_t reached = 0;
    CallLogEntry entry;
    // The size is filled in before the entry is handed to the read, as in the other tests of the
    // log.
    entry.cbSize = kCallLogEntrySize;
    if (!Succeeded(PhoneSeekCallLog(log, CALLLOGSEEK_BEGINNING, index, reached)) ||
        !Succeeded(PhoneGetCallLogEntry(log, entry)))
      break;
    directions.push_back(entry.iom);
    if (index == 0) {
      EXPECT_EQ(entry.pszNumber.View(), u"1");
      // An absent name is a null text, unlike the empty name in CallTextsOfEveryLength, which is a
      // text of length zero.
      EXPECT_FALSE(entry.pszName) << "no name given";
      EXPECT_EQ(entry.ftStartTime.ticks, 0u) << "no start given";
    }
    if (index == 1) {
      EXPECT_EQ(entry.pszNameType.View(), u"w");
    }
    if (index == 2) {
      EXPECT_NE(entry.ftStartTime.ticks, 0u);
    }
  }
  // The three words become the library's constants, while a direction given as a number is passed
  // through unchanged, even 7.
  EXPECT_EQ(directions, (std::vector<int32_t>{IOM_MISSED, IOM_INCOMING, IOM_OUTGOING, 7}));
}

// An entry's texts of every length, short ones held in the text itself and
// longer ones in a buffer of their own, read and moved alike.
TEST(MessageFixture, CallTextsOfEveryLength) {
  // The last name mixes character widths: "ë" takes two bytes in UTF-8 but one UTF-16 unit, and
  // the final symbol four bytes but two units.
  const std::string names[] = {"", "Ann", std::string(40, 'a'), std::string(41, 'b'),
                               "Zoë " + std::string(60, 'c') + " \xF0\x9F\x93\x9E"};
  json calls = json::array();
  for (const auto& name : names) calls.push_back({{"number", "5551234"}, {"name", name}});
  TestDevice device(json{{"calls", calls}});
  CallLog log;
  ASSERT_TRUE(Succeeded(PhoneOpenCallLog(log)));
  // Lives outside the loop so that each name outlasts the entry it was read into.
  LocalText kept;
  for (uint32_t index = 0; index < std::size(names); ++index) {
    uint32_t reached = 0;
    CallLogEntry entry;
    entry.cbSize = kCallLogEntrySize;
    ASSERT_TRUE(Succeeded(PhoneSeekCallLog(log, CALLLOGSEEK_BEGINNING, index, reached)));
    ASSERT_TRUE(Succeeded(PhoneGetCallLogEntry(log, entry)));
    const std::string& name = names[index];
    ASSERT_TRUE(entry.pszName) << index << ": an empty name is a text";
    EXPECT_EQ(std::string(entry.pszName.Stored().begin(), entry.pszName.Stored().end()), name) << index;
    // For the last name, 70 stored bytes become 67 units: one fewer for "ë" and two fewer for the
    // final symbol. The other names are ASCII, so both sizes agree.
    EXPECT_EQ(entry.pszName.View().size(), index == 4 ? name.size() - 1 - 2 : name.size()) << index;
    // Two texts belong to the entry, its number and its name. From the second round on, `kept`
    // still holds the previous name, which makes three.
    EXPECT_EQ(host::MessagingStoreCounters().callTexts, 2 + (kept ? 1 : 0)) << index;
    // The move gives up the previous name held by `kept` and takes over this one, leaving the
    // entry's text null. If either text leaked or was released twice, the counts would drift.
    kept = std::move(entry.pszName);
    EXPECT_FALSE(entry.pszName) << index << ": moved out";
  }
  EXPECT_EQ(kept.View().substr(0, 4), u"Zo\u00EB ");
  // The final symbol lies beyond the 16-bit range and takes a surrogate pair, so two units are
  // compared.
  EXPECT_EQ(kept.View().substr(kept.View().size() - 2), u"\U0001F4DE");
  // The entries are gone with their rounds, so only the name in `kept` remains until it is
  // replaced by an empty text.
  EXPECT_EQ(host::MessagingStoreCounters().callTexts, 1);
  kept = LocalText();
  EXPECT_EQ(host::MessagingStoreCounters().callTexts, 0);
}

TEST(MessageFixture, CallsReadInAnyOrderOfSeeks) {
  // The log reads on from the last entry, or looks an entry up: each read
  // answers the entry sought, and reading on after the end fails.
  TestDevice device(json{{"calls", {{{"number", "0"}}, {{"number", "1"}}, {{"number", "2"}}, {{"number", "3"}}}}});
  CallLog log;
  ASSERT_TRUE(Succeeded(PhoneOpenCallLog(log)));
  const auto numberAt = [&](uint32_t index) -> std::u16string {
    uint32_t reached = 0;
    CallLogEntry entry;
    entry.cbSize = kCallLogEntrySize;
    if (!Succeeded(PhoneSeekCallLog(log, CALLLOGSEEK_BEGINNING, index, reached)) ||
        !Succeeded(PhoneGetCallLogEntry(log, entry)))
      return u"<none>";
    return std::u16string(entry.pszNumber.View());
  };
  // Covers the next entry (0 to 1), a skip ahead (1 to 3), steps back (3 to 2 to 0), the same
  // entry twice and a jump from 0 to 2.
  const uint32_t order[] = {0, 1, 3, 2, 0, 0, 2, 3};
  for (const uint32_t index : order) EXPECT_EQ(numberAt(index), std::u16string(1, u'0' + index)) << index;
  EXPECT_EQ(numberAt(4), u"<none>");
  // This read has no seek before it. It follows the failed attempt at index 4 and must fail too,
  // rather than hand out an old entry again.
  CallLogEntry next;
  next.cbSize = kCallLogEntrySize;
  EXPECT_FALSE(Succeeded(PhoneGetCallLogEntry(log, next))) << "the read after the last entry";
  EXPECT_TRUE(Succeeded(PhoneCloseCallLog(log)));
}

TEST(MessageFixture, BadSectionsNameTheirKeyAndLeaveNothingBehind) {
  struct Case {
    json fixture;
    std::string key;  // what the error starts with
  };
  // A valid store. Put before a bad one, it shows that the error counts positions, as in
  // stores[1]; given bare, it is an object where a list is required.
  const json inbox = {{"name", "Mail"}, {"folders", {{"Inbox", json::array()}}}};
  // Wraps a message as the only one in the Inbox of the only store, so the errors of these cases
  // start with stores[0].folders["Inbox"][0].
  auto withMessage = [](json message) {
    return json{{"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", {std::move(message)}}}}}}}};
  };
  // A bad value is reported under its own key, an unknown key under the object that holds it. An
  // attachment with neither text nor base64, or with both, is reported as a whole because no
  // single key is at fault. The number 4294967296 is 2 to the 32nd, the first value too large for
  // 32 bits.
  const Case cases[] = {
      {{{"messaging", "maybe"}}, "messaging:"},
      {{{"callLog", true}}, "callLog:"},
      {{{"stores", inbox}}, "stores:"},
      {{{"stores", {{{"name", 5}}}}}, "stores[0].name:"},
      {{{"stores", {inbox, {{"name", "B"}, {"colour", "red"}}}}}, "stores[1]: unknown key \"colour\""},
      {{{"stores", {{{"name", "B"}, {"unopenable", 1}}}}}, "stores[0].unopenable:"},
      {{{"stores", {{{"name", "B"}, {"folders", json::array()}}}}}, "stores[0].folders:"},
      {{{"stores", {{{"name", "B"}, {"folders", {{"Inbox", json::object()}}}}}}}, "stores[0].folders[\"Inbox\"]:"},
      {{{"stores", {{{"name", "B"}, {"folders", {{"", json::array()}}}}}}}, "stores[0].folders[\"\"]:"},
      {withMessage({{"subjekt", "x"}}), "stores[0].folders[\"Inbox\"][0]: unknown key \"subjekt\""},
      {withMessage({{"subject", 1}}), "stores[0].folders[\"Inbox\"][0].subject:"},
      {withMessage({{"delivered", "5 March"}}), "stores[0].folders[\"Inbox\"][0].delivered:"},
      {withMessage({{"delivered", -1}}), "stores[0].folders[\"Inbox\"][0].delivered:"},
      {withMessage({{"flags", 1.5}}), "stores[0].folders[\"Inbox\"][0].flags:"},
      {withMessage({{"flags", 4294967296}}), "stores[0].folders[\"Inbox\"][0].flags:"},
      {withMessage({{"mime", json::array()}}), "stores[0].folders[\"Inbox\"][0].mime:"},
      {withMessage({{"busy", "yes"}}), "stores[0].folders[\"Inbox\"][0].busy:"},
      {withMessage({{"recipients", json::object()}}), "stores[0].folders[\"Inbox\"][0].recipients:"},
      {withMessage({{"recipients", {{{"mail", "x"}}}}}), "stores[0].folders[\"Inbox\"][0].recipients[0]:"},
      {withMessage({{"attachments", {{{"name", "a"}}}}}), "stores[0].folders[\"Inbox\"][0].attachments[0]:"},
      {withMessage({{"attachments", {{{"text", "a"}, {"base64", "AA=="}}}}}),
       "stores[0].folders[\"Inbox\"][0].attachments[0]:"},
      {withMessage({{"attachments", {{{"base64", "not base64!"}}}}}),
       "stores[0].folders[\"Inbox\"][0].attachments[0].base64:"},
      {{{"calls", json::object()}}, "calls:"},
      {{{"calls", {{{"direction", "sideways"}}}}}, "calls[0].direction:"},
      {{{"calls", {{{"direction", 4294967296}}}}}, "calls[0].direction:"},
      {{{"calls", {json::object(), {{"duration", 5}}}}}, "calls[1]: unknown key \"duration\""},
      {{{"calls", {{{"start", "yesterday"}}}}}, "calls[0].start:"},
      {{{"calls", {{{"name", false}}}}}, "calls[0].name:"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case, so that leftovers can be blamed on the fixture just tried.
    TempDir temp;
    const auto target = temp.Path() / "device";
    std::string error;
    EXPECT_FALSE(host::CreateDeviceFromFixture(c.fixture, target, error)) << c.fixture.dump();
    // Only the start of the error is compared, which leaves the rest of the wording free to
    // change.
    EXPECT_EQ(error.substr(0, c.key.size()), c.key) << c.fixture.dump() << "\n" << error;
    // The whole parent directory must be empty, so a partly made device or a stray file beside the
    // target fails as well.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "left behind by " << c.fixture.dump();
  }
}

}  // namespace

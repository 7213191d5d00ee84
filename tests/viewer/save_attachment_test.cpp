// The attachment's path and its saved copy, in-process on a test device.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/text.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"
#include "tests/support/test_device.h"
#include "viewer/attachment_copies.h"
#include "viewer/save_attachment.h"

namespace {

using nlohmann::json;
using namespace platform;
using testing_support::TestDevice;

const std::string kFolderPath = "\\Program Files\\Connections\\Mail Attachments";
const std::string kFolder = kFolderPath + "\\";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A device with one message in the Inbox whose only attachment holds `contents`.
json DeviceWithAttachment(const std::string& contents) {
  return {{"stores",
           {{{"name", "ActiveSync"},
             {"folders",
              {{"Inbox", {{{"subject", "s"}, {"attachments", {{{"name", "a.bin"}, {"text", contents}}}}}}}}}}}}};
}

// The first attachment of the first Inbox message of the first store, and
// everything opened on the way to it.
struct FirstAttachment {
  MapiLibrary library;
  MapiSession session;
  MsgStore store;
  MapiMessage message;
  MapiAttach attachment;

  bool Open() {
    if (!Succeeded(MapiLibrary::Initialize(nullptr, library)) ||
        !Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session)))
      return false;
    MapiTable stores;
    RowSet storeRow;
    if (!Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores)) || !Succeeded(stores.QueryRows(1, 0, storeRow)) ||
        storeRow.Count() != 1 || !Succeeded(session.OpenMsgStore(0, storeRow.Row(0)[0].binary, nullptr, 0, store)))
      return false;
    const uint32_t inboxTag[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inbox;
    MapiFolder folder;
    MapiTable contents;
    RowSet messageRow;
    const uint32_t entryId[] = {PR_ENTRYID};
    if (!Succeeded(store.GetProps(inboxTag, MAPI_UNICODE, inbox)) || inbox.Count() != 1 ||
        !Succeeded(store.OpenEntry(inbox[0].binary, nullptr, 0, folder)) ||
        !Succeeded(folder.GetContentsTable(0, contents)) || !Succeeded(contents.SetColumns(entryId, 0)) ||
        !Succeeded(contents.QueryRows(1, 0, messageRow)) || messageRow.Count() != 1 ||
        !Succeeded(session.OpenEntry(messageRow.Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message)))
      return false;
    MapiTable attachments;
    RowSet attachmentRow;
    if (!Succeeded(message.GetAttachmentTable(0, attachments)) ||
        !Succeeded(attachments.QueryRows(1, 0, attachmentRow)) || attachmentRow.Count() != 1)
      return false;
    const auto number = static_cast<uint32_t>(attachmentRow.Row(0)[0].longValue);
    return Succeeded(message.OpenAttach(number, nullptr, 0, attachment));
  }

  ~FirstAttachment() {
    if (session.IsOpen()) session.Logoff(0, 0, 0);
  }
};

class SaveAttachmentTest : public ::testing::Test {
 protected:
  void SetUp() override { host::MessagingStoreCounters() = {}; }
  void TearDown() override {
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased()) << "a store object was not released";
  }
};

// Empties the list of saved copies at the end of its scope, while the
// device it was made on is still current (declare it after the device).
struct CopiesRemovedAtEnd {
  ~CopiesRemovedAtEnd() { RemoveAttachmentCopies(); }
};

// ---- Paths

struct PathCase {
  const char16_t* name;
  std::optional<std::string> saved;  // the path's last component; nothing: passed over
};

TEST(AttachmentPathTest, KeepsOnlyTheNamesLastComponentInsideTheFolder) {
  const PathCase cases[] = {
      {u"report.doc", "report.doc"},
      {u"..\\..\\Windows\\x.exe", "x.exe"},  // would climb out of the folder as written
      {u"../../etc/passwd", "passwd"},
      {u"sub\\dir/mixed.txt", "mixed.txt"},
      {u"\\Windows\\start.exe", "start.exe"},
      {u"two words.txt", "two words.txt"},
      {u"", std::nullopt},
      {u".", std::nullopt},
      {u"..", std::nullopt},
      {u"folder\\", std::nullopt},
      {u"..\\..", std::nullopt},
      {u"a/.", std::nullopt},
  };
  for (const auto& c : cases) {
    AttachmentPath path;
    const bool built = BuildAttachmentPath(c.name, path);
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    ASSERT_EQ(built, c.saved.has_value());
    EXPECT_EQ(Utf16ToUtf8(path.View()), c.saved ? kFolder + *c.saved : "");
  }
  AttachmentPath none;
  EXPECT_FALSE(BuildAttachmentPath(nullptr, none));
}

// ---- Copies

TEST_F(SaveAttachmentTest, CopiesTheWholeContentsPieceByPiece) {
  // Around the 4096-byte piece: none, one short piece, exactly one, one more byte, several.
  for (const std::size_t size : {0u, 1u, 4096u, 4097u, 10000u}) {
    SCOPED_TRACE(size);
    std::string contents(size, '\0');
    for (std::size_t i = 0; i < size; ++i) contents[i] = static_cast<char>('a' + i % 26);
    TestDevice device(DeviceWithAttachment(contents));
    ASSERT_TRUE(device.Ok());
    CopiesRemovedAtEnd copies;
    {
      FirstAttachment first;
      ASSERT_TRUE(first.Open());
      EXPECT_EQ(SaveAttachment(&first.attachment, AsciiToUtf16(kFolder + "copy.bin").c_str()), 1);
    }
    EXPECT_EQ(ReadFile(device.HostPath(kFolder + "copy.bin")), contents);
  }
}

TEST_F(SaveAttachmentTest, ReplacesAFileOfThatNameAndNeverRemovesIt) {
  TestDevice device(DeviceWithAttachment("new"));
  ASSERT_TRUE(device.Ok());
  CopiesRemovedAtEnd copies;
  const auto kept = device.HostPath(kFolder + "kept.txt");
  const auto created = device.HostPath(kFolder + "created.txt");
  WriteFile(kept, std::string(8000, 'x'));  // longer than the copy: nothing of it may stay
  {
    FirstAttachment first;
    ASSERT_TRUE(first.Open());
    EXPECT_EQ(SaveAttachment(&first.attachment, AsciiToUtf16(kFolder + "kept.txt").c_str()), 1);
    EXPECT_EQ(SaveAttachment(&first.attachment, AsciiToUtf16(kFolder + "created.txt").c_str()), 1);
    // A second save to a path this run created keeps it among the copies.
    EXPECT_EQ(SaveAttachment(&first.attachment, AsciiToUtf16(kFolder + "created.txt").c_str()), 1);
  }
  EXPECT_EQ(ReadFile(kept), "new");
  EXPECT_EQ(ReadFile(created), "new");
  RemoveAttachmentCopies();
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_FALSE(std::filesystem::exists(created));
}

TEST_F(SaveAttachmentTest, MakesNoCopyWithoutAttachmentPathOrFolder) {
  TestDevice device(DeviceWithAttachment("data"));
  ASSERT_TRUE(device.Ok());
  CopiesRemovedAtEnd copies;
  const std::string inFolder = kFolder + "a.bin";
  FirstAttachment first;
  ASSERT_TRUE(first.Open());
  MapiAttach unopened;
  EXPECT_EQ(SaveAttachment(nullptr, AsciiToUtf16(inFolder).c_str()), 0);
  EXPECT_EQ(SaveAttachment(&unopened, AsciiToUtf16(inFolder).c_str()), 0);
  EXPECT_EQ(SaveAttachment(&first.attachment, nullptr), 0);
  EXPECT_EQ(SaveAttachment(&first.attachment, u""), 0);
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(inFolder)));

  // The program never makes the folder: without it nothing is saved.
  std::filesystem::remove_all(device.HostPath(kFolderPath));
  EXPECT_EQ(SaveAttachment(&first.attachment, AsciiToUtf16(inFolder).c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kFolderPath)));
}

}  // namespace

// The attachment's path and its saved copy, in-process on a test device.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/fs/host_path.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"
#include "viewer/attachment_copies.h"
#include "viewer/save_attachment.h"

namespace {

using nlohmann::json;
using namespace platform;
using testing_support::TestDevice;

// Calls the attachment functions directly, without the program's windows: first those that turn a
// name into a list entry and a path, then SaveAttachment on a test device. The copy tests open a
// stored attachment through FirstAttachment, save it with a list of the copies made, and compare
// the files on the host. The device has to outlive both the opened store objects and the list,
// because logging off and removing the copies work on it. The fixture checks after each copy test
// that the store objects were released.
const std::string kFolderPath = "\\Program Files\\Connections\\Mail Attachments";
const std::string kFolder = kFolderPath + "\\";

// A stream that could not be opened yields no characters, so a missing file reads as an empty
// string. Binary mode keeps the bytes as they are.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates a file that is already there, and the stream is closed again when the
// statement ends.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A device with one message in the Inbox whose only attachment holds `contents`.
json DeviceWithAttachment(const std::string& contents) {
  // The stored name "a.bin" does not decide the copy's name. SaveAttachment gets a name as an
  // argument, so the tests save this one attachment as copy.bin, kept.txt or link.txt.
  return {
      {"stores",
       {{{"name", "ActiveSync"},
         {"folders", {{"Inbox", {{{"subject", "s"}, {"attachments", {{{"name", "a.bin"}, {"text", contents}}}}}}}}}}}}};
}

// The first attachment of the first Inbox message of the first store, and
// everything opened on the way to it.
struct FirstAttachment {
  // Declared from the outermost object to the innermost. Members are destroyed in reverse order,
  // so the attachment goes first and the library last, after everything obtained through it.
  MapiLibrary library;
  MapiSession session;
  MsgStore store;
  MapiMessage message;
  MapiAttach attachment;

  // Walks from the library over session, store, Inbox and message to the attachment, each step
  // using an entry id or number read in the one before. It stops at the first failure and answers
  // false; what was opened by then is left to the destructor. The tables and row sets are locals
  // and go when it returns.
  bool Open() {
    if (!Succeeded(MapiLibrary::Initialize(nullptr, library)) ||
        !Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session)))
      return false;
    MapiTable stores;
    RowSet storeRow;
    // The order within the condition matters: Row(0) is read only after Count() has shown that
    // there is a row. The first column of the stores table is used as the store's entry id.
    if (!Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores)) || !Succeeded(stores.QueryRows(1, 0, storeRow)) ||
        storeRow.Count() != 1 || !Succeeded(session.OpenMsgStore(0, storeRow.Row(0)[0].binary, nullptr, 0, store)))
      return false;
    // The store itself names its Inbox through this property, so the folder is not looked up by
    // its name.
    const uint32_t inboxTag[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inbox;
    MapiFolder folder;
    MapiTable contents;
    RowSet messageRow;
    const uint32_t entryId[] = {PR_ENTRYID};
    // SetColumns reduces the contents table to the entry id, which is why column 0 of the message
    // row can be passed to OpenEntry.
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
    // The first column of the attachment table is taken as the attachment's number, which
    // OpenAttach expects in place of an entry id.
    const auto number = static_cast<uint32_t>(attachmentRow.Row(0)[0].longValue);
    return Succeeded(message.OpenAttach(number, nullptr, 0, attachment));
  }

  ~FirstAttachment() {
    // Open may have failed before the logon, and then there is no session to end. This runs before
    // the members are destroyed.
    if (session.IsOpen()) session.Logoff(0, 0, 0);
  }
};

class SaveAttachmentTest : public ::testing::Test {
 protected:
  // The counters are shared by the whole process, so what an earlier test left in them is cleared
  // first.
  void SetUp() override { host::MessagingStoreCounters() = {}; }
  // Called after the test body has returned, when its local store objects are already destroyed.
  // An object still counted here was therefore really left behind.
  void TearDown() override {
    EXPECT_TRUE(host::MessagingStoreCounters().AllReleased()) << "a store object was not released";
  }
};

// The saved copies, removed at the end of its scope while the device they
// were made on is still current (declare it after the device).
struct CopiesRemovedAtEnd {
  AttachmentCopies list;
  // Being in a destructor, the removal also happens when a failed assertion leaves the test early.
  ~CopiesRemovedAtEnd() { list.RemoveAll(); }
};

// ---- Names and paths

struct NameCase {
  const char16_t* name;
  std::optional<std::string> listed;  // the name's last component; nothing: passed over
};

// Both kinds of slash end a component, also mixed within one name. A name whose last component is
// empty, "." or ".." is passed over, so "folder\" is not listed as "folder".
TEST(AttachmentPathTest, ListsOnlyTheNamesLastComponent) {
  const NameCase cases[] = {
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
    // Starts empty for every case, so the last check in the loop also shows that a refused name
    // leaves it empty.
    std::u16string_view name;
    const bool listed = ListedAttachmentName(c.name, name);
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    ASSERT_EQ(listed, c.listed.has_value());
    EXPECT_EQ(Utf16ToUtf8(name), c.listed.value_or(""));
  }
  std::u16string_view none;
  EXPECT_FALSE(ListedAttachmentName(nullptr, none));
}

// The host name a saved path's last component stands for.
std::string HostName(const AttachmentPath& path) {
  // Cuts the folder off by its length without comparing it, so the path has to be one that
  // BuildAttachmentPath made.
  const auto name = path.View().substr(std::u16string_view(kAttachmentFolder).size());
  return host::DeviceNameToHost(name).value_or("(no host name)");
}

TEST(AttachmentPathTest, EveryNameGetsAPathTheHostCanHold) {
  // The lengths work out as follows: 211 + 4 for ".txt" is 215, and a second copy gives up 4 more
  // characters for " (2)". The accented and emoji names are short enough in units but not in
  // bytes: 125 * 2 + 4 = 254 and 62 * 4 + 4 = 252, where one more character would make 256, past
  // the 255 bytes a host file name commonly may have.
  const std::string x211(211, 'x');
  std::u16string accents;
  for (int i = 0; i < 200; ++i) accents += u'\u00e9';
  std::string accents125;
  for (int i = 0; i < 125; ++i) accents125 += "\xc3\xa9";
  std::u16string emoji;  // two units, four bytes each
  for (int i = 0; i < 70; ++i) emoji += u"\U0001F600";
  std::string emoji62;
  for (int i = 0; i < 62; ++i) emoji62 += "\xf0\x9f\x98\x80";
  const struct {
    const char* why;
    std::u16string name;
    int copyNumber;
    std::string hostName;
  } cases[] = {
      {"a plain name", u"notes.txt", 1, "notes.txt"},
      {"a second copy", u"notes.txt", 2, "notes (2).txt"},
      {"the tag goes before the last extension", u"archive.tar.gz", 12, "archive.tar (12).gz"},
      {"a leading dot is no extension", u".profile", 2, ".profile (2)"},
      {"no extension", u"README", 3, "README (3)"},
      {"control characters",
       u"a\x01"
       u"b\x1f.txt",
       1,
       "a\x01"
       "b\x1f.txt"},
      {"characters a device name cannot hold", u"why?:*|<>\".txt", 1, "why?:*|<>\".txt"},
      {"a lone surrogate", u"\xd800x.txt", 1, "\xed\xa0\x80x.txt"},
      // 44 units of folder leave 215 for the name, in units and in bytes.
      {"too long: cut before the extension", std::u16string(300, u'x') + u".txt", 1, x211 + ".txt"},
      {"too long, a second copy", std::u16string(300, u'x') + u".txt", 2, x211.substr(4) + " (2).txt"},
      {"too long in bytes", accents + u".txt", 1, accents125 + ".txt"},
      {"never half a surrogate pair", emoji + u".txt", 1, emoji62 + ".txt"},
      {"an extension too long is cut with the name", u"a." + std::u16string(300, u'e'), 1,
       "a." + std::string(213, 'e')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    AttachmentPath path;
    ASSERT_TRUE(BuildAttachmentPath(c.name, c.copyNumber, path));
    // Compared as a host name, so the table can give the characters the file really has, whatever
    // spelling the device path uses for them.
    EXPECT_EQ(HostName(path), c.hostName);
    EXPECT_LT(path.Length(), AttachmentPath::capacity);
  }
}

// ---- Copies

std::vector<AttachmentPath> NoneTaken() { return {}; }

TEST_F(SaveAttachmentTest, CopiesTheWholeContentsPieceByPiece) {
  // Around the 4096-byte piece: none, one short piece, exactly one, one more byte, several.
  for (const std::size_t size : {0u, 1u, 4096u, 4097u, 10000u}) {
    SCOPED_TRACE(size);
    std::string contents(size, '\0');
    // The pattern repeats every 26 bytes, which does not divide 4096: the second piece starts with
    // 'o', not 'a'. A piece written twice or in the wrong place would break the sequence.
    for (std::size_t i = 0; i < size; ++i) contents[i] = static_cast<char>('a' + i % 26);
    TestDevice device(DeviceWithAttachment(contents));
    ASSERT_TRUE(device.Ok());
    CopiesRemovedAtEnd copies;
    AttachmentPath saved;
    {
      // The block ends the session and releases the attachment before the file is read and the
      // copies are removed.
      FirstAttachment first;
      ASSERT_TRUE(first.Open());
      EXPECT_EQ(SaveAttachment(copies.list, &first.attachment, u"copy.bin", NoneTaken(), saved), 1);
    }
    EXPECT_EQ(Utf16ToUtf8(saved.View()), kFolder + "copy.bin");
    EXPECT_EQ(ReadFile(device.HostPath(kFolder + "copy.bin")), contents);
  }
}

// A file the program did not make is never replaced, not even through a
// link: the copy takes the first free name, and only copies are removed.
TEST_F(SaveAttachmentTest, AFileOfThatNameIsKeptAndTheCopyTakesAFreeName) {
  TestDevice device(DeviceWithAttachment("new"));
  ASSERT_TRUE(device.Ok());
  testing_support::TempDir outside;
  const auto hostFile = outside.Path() / "host.txt";
  WriteFile(hostFile, "host");
  CopiesRemovedAtEnd copies;
  const auto kept = device.HostPath(kFolder + "kept.txt");
  // Much longer than the attachment's "new", so even a partial overwrite would show in the
  // comparison below.
  WriteFile(kept, std::string(8000, 'x'));
  WriteFile(device.HostPath(kFolder + "kept (2).txt"), "second");
  std::filesystem::create_symlink(hostFile, device.HostPath(kFolder + "link.txt"));
  // Takes the list of copies by reference, so each save knows the files made by the ones before.
  // `taken` holds the paths already given to other attachments of the same message.
  const auto save = [&copies](MapiAttach& attachment, std::u16string_view name, std::vector<AttachmentPath> taken) {
    AttachmentPath saved;
    const int made = SaveAttachment(copies.list, &attachment, name, taken, saved);
    return made == 1 ? Utf16ToUtf8(saved.View()).substr(kFolder.size()) : "(not saved)";
  };
  {
    FirstAttachment first;
    ASSERT_TRUE(first.Open());
    // kept.txt and kept (2).txt exist and are not in the list of copies, so 3 is the first free
    // number.
    EXPECT_EQ(save(first.attachment, u"kept.txt", {}), "kept (3).txt");
    // Saved again (the message opened again): this run's own copy is replaced.
    EXPECT_EQ(save(first.attachment, u"kept.txt", {}), "kept (3).txt");
    // Another attachment of the same name in the same message gets its own file.
    AttachmentPath taken;
    taken.Assign(AsciiToUtf16(kFolder + "kept (3).txt"));
    // kept (3).txt is in the list of copies and could be replaced, but it is also in `taken`, so
    // the number goes on to 4.
    EXPECT_EQ(save(first.attachment, u"kept.txt", {taken}), "kept (4).txt");
    EXPECT_EQ(save(first.attachment, u"link.txt", {}), "link (2).txt");
  }
  EXPECT_EQ(ReadFile(kept), std::string(8000, 'x'));
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "kept (2).txt")), "second");
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "kept (3).txt")), "new");
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "link (2).txt")), "new");
  // The target of link.txt still has its own text, so the save did not follow the link.
  EXPECT_EQ(ReadFile(hostFile), "host");
  copies.list.RemoveAll();
  std::vector<std::string> left;
  for (const auto& item : std::filesystem::directory_iterator(device.HostPath(kFolderPath)))
    left.push_back(item.path().filename());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kept (2).txt", "kept.txt", "link.txt"}));
  EXPECT_EQ(ReadFile(hostFile), "host");
}

TEST_F(SaveAttachmentTest, MakesNoCopyWithoutAttachmentNameOrFolder) {
  TestDevice device(DeviceWithAttachment("data"));
  ASSERT_TRUE(device.Ok());
  CopiesRemovedAtEnd copies;
  const std::string inFolder = kFolder + "a.bin";
  FirstAttachment first;
  ASSERT_TRUE(first.Open());
  // Never opened, unlike the null pointer: an attachment object is there, but nothing is behind
  // it.
  MapiAttach unopened;
  AttachmentPath saved;
  EXPECT_EQ(SaveAttachment(copies.list, nullptr, u"a.bin", NoneTaken(), saved), 0);
  EXPECT_EQ(SaveAttachment(copies.list, &unopened, u"a.bin", NoneTaken(), saved), 0);
  EXPECT_EQ(SaveAttachment(copies.list, &first.attachment, u"", NoneTaken(), saved), 0);
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(inFolder)));

  // The program never makes the folder: without it nothing is saved.
  std::filesystem::remove_all(device.HostPath(kFolderPath));
  EXPECT_EQ(SaveAttachment(copies.list, &first.attachment, u"a.bin", NoneTaken(), saved), 0);
  // The same variable went through all four refused calls, so none of them left a path in it.
  EXPECT_TRUE(saved.View().empty());
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kFolderPath)));

  // Nor when a link stands for the folder, or a folder above it.
  testing_support::TempDir outside;
  // The target is an existing directory, so a save that followed the link would find a folder to
  // write to.
  std::filesystem::create_symlink(outside.Path(), device.HostPath(kFolderPath));
  EXPECT_EQ(SaveAttachment(copies.list, &first.attachment, u"a.bin", NoneTaken(), saved), 0);
  // Removes the link alone, not the directory it points to.
  std::filesystem::remove(device.HostPath(kFolderPath));
  std::filesystem::remove_all(device.HostPath("\\Program Files"));
  // The target gets the complete path below it, so the attachment folder can be reached through
  // the link one level higher. Only the link itself is then a reason to refuse.
  std::filesystem::create_directories(outside.Path() / "Connections" / "Mail Attachments");
  std::filesystem::create_symlink(outside.Path(), device.HostPath("\\Program Files"));
  EXPECT_EQ(SaveAttachment(copies.list, &first.attachment, u"a.bin", NoneTaken(), saved), 0);
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path() / "Connections" / "Mail Attachments"));
}

}  // namespace

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/fs/host_path.h"
#include "host/fs/open_beneath.h"
#include "host/time/civil_time.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

namespace fs = std::filesystem;
using platform::File;
using platform::FileAccess;
using platform::FileCreation;
using platform::FileListing;
using platform::FindData;
using testing_support::TestDevice;

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string HostNameOf(std::u16string_view name) {
  if (name == u"." || name == u"..") return Utf16ToUtf8(name);
  return host::DeviceNameToHost(name).value_or("(no host name)");
}

// The host names of a listing in listing order, "name/" for a directory.
std::vector<std::string> List(const std::u16string& pattern) {
  std::vector<std::string> names;
  FindData entry;
  FileListing listing = FileListing::FindFirst(pattern.c_str(), entry);
  if (!listing.IsOpen()) return {"(cannot list)"};
  do {
    const bool directory = (entry.attributes & platform::kFileAttributeDirectory) != 0;
    names.push_back(HostNameOf(entry.fileName.View()) + (directory ? "/" : ""));
  } while (listing.FindNext(entry));
  return names;
}

File Open(const std::u16string& path, FileAccess access = FileAccess::Read,
          FileCreation creation = FileCreation::OpenExisting) {
  return File::Create(path.c_str(), access, platform::kFileShareRead, creation);
}

std::string ReadAll(File& file) {
  std::string text;
  char buffer[7];  // small on purpose: several reads
  while (auto got = file.Read(std::as_writable_bytes(std::span(buffer)))) {
    if (*got == 0) break;
    text.append(buffer, *got);
  }
  return text;
}

class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }
  fs::path Host(const std::string& relative) const { return device_.Fs() / relative; }

  TestDevice device_;
};

TEST_F(FileSystem, ListingIsSortedByHostNameWithTypesFromTheListing) {
  WriteHostFile(Host("d/b.txt"), "b");
  WriteHostFile(Host("d/B.txt"), "B");
  WriteHostFile(Host("d/a\xff"), "not UTF-8");
  WriteHostFile(Host("d/a"), "a");
  fs::create_directories(Host("d/sub"));
  fs::create_symlink("sub", Host("d/link-to-dir"));
  fs::create_symlink(".", Host("d/loop"));
  ASSERT_EQ(::mkfifo(Host("d/x.htm").c_str(), 0644), 0);
  // Byte order: "." < "B" < "a" < "a\xff" < "b" < ...; links and FIFOs are files.
  EXPECT_EQ(List(u"\\d\\*"), (std::vector<std::string>{"./", "../", "B.txt", "a", "a\xff", "b.txt", "link-to-dir",
                                                       "loop", "sub/", "x.htm"}));
  EXPECT_EQ(List(u"\\*"), (std::vector<std::string>{"./", "../", "d/"}));
}

// Names alike in their first eight bytes, or one the start of another, are
// ordered by their bytes to the end.
TEST_F(FileSystem, ListingOrdersLongNamesByAllTheirBytes) {
  for (const char* name : {"abcdefgi", "abcdefgh\xff", "abcdefghZ", "abcdefg", "abcdefghA", "abcdefgh", "abcdefgh1"})
    WriteHostFile(Host(std::string("e/") + name), "x");
  EXPECT_EQ(List(u"\\e\\*"), (std::vector<std::string>{"./", "../", "abcdefg", "abcdefgh", "abcdefgh1", "abcdefghA",
                                                       "abcdefghZ", "abcdefgh\xff", "abcdefgi"}));
}

TEST_F(FileSystem, ListingThatCannotStart) {
  WriteHostFile(Host("file"), "x");
  for (const std::u16string pattern : {u"\\missing\\*", u"\\file\\*", u"\\..\\*", u"\\d", u"*", u"\\*.htm"})
    EXPECT_EQ(List(pattern), std::vector<std::string>{"(cannot list)"}) << Utf16ToUtf8(pattern);
}

// The listing is read when it starts: a folder removed meanwhile ends the
// walk below it quietly.
TEST_F(FileSystem, FolderRemovedDuringTheListing) {
  WriteHostFile(Host("d/a/inner.txt"), "x");
  WriteHostFile(Host("d/b.txt"), "x");
  FindData entry;
  FileListing listing = FileListing::FindFirst(u"\\d\\*", entry);
  ASSERT_TRUE(listing.IsOpen());
  fs::remove_all(Host("d"));
  std::vector<std::string> names;
  while (listing.FindNext(entry)) names.push_back(Utf16ToUtf8(entry.fileName.View()));
  EXPECT_EQ(names, (std::vector<std::string>{"..", "a", "b.txt"}));
  FindData inner;
  EXPECT_FALSE(FileListing::FindFirst(u"\\d\\a\\*", inner).IsOpen());
  EXPECT_FALSE(Open(u"\\d\\b.txt").IsOpen());
}

TEST_F(FileSystem, EveryListedNameOpens) {
  WriteHostFile(Host("odd/bad\xff\xfe.htm"), "one");
  WriteHostFile(Host("odd/back\\slash:?.doc"), "two");
  WriteHostFile(Host("odd/\xef\x9d\x81 pua.txt"), "three");
  WriteHostFile(Host("odd/caf\xc3\xa9.txt"), "four");
  std::vector<std::string> contents;
  FindData entry;
  FileListing listing = FileListing::FindFirst(u"\\odd\\*", entry);
  ASSERT_TRUE(listing.IsOpen());
  do {
    if (entry.attributes & platform::kFileAttributeDirectory) continue;
    File file = Open(u"\\odd\\" + std::u16string(entry.fileName.View()));
    ASSERT_TRUE(file.IsOpen());
    contents.push_back(ReadAll(file));
  } while (listing.FindNext(entry));
  // Host byte order: "back", "bad", "caf", then the private-use character.
  EXPECT_EQ(contents, (std::vector<std::string>{"two", "one", "four", "three"}));
}

TEST_F(FileSystem, OnlyRegularFilesOpen) {
  WriteHostFile(Host("dir/file.txt"), "x");
  fs::create_symlink("dir", Host("link-to-dir"));
  fs::create_symlink("dir/file.txt", Host("link-to-file"));
  fs::create_symlink("nowhere", Host("dangling"));
  ASSERT_EQ(::mkfifo(Host("x.htm").c_str(), 0644), 0);
  // A socket: bound, then left without a listener.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Host("socket.htm").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);

  struct Case {
    std::u16string path;
    bool opensToRead;
    bool opensToWrite;  // never through a link
  } cases[] = {
      {u"\\dir\\file.txt", true, true}, {u"\\link-to-file", true, false}, {u"\\dir", false, false},
      {u"\\link-to-dir", false, false}, {u"\\dangling", false, false},    {u"\\x.htm", false, false},
      {u"\\socket.htm", false, false},  {u"\\missing", false, false},     {u"\\", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.path, FileAccess::Read).IsOpen(), c.opensToRead) << Utf16ToUtf8(c.path);
    EXPECT_EQ(Open(c.path, FileAccess::Write).IsOpen(), c.opensToWrite) << Utf16ToUtf8(c.path);
  }
  // Writing with OpenAlways to a FIFO neither blocks nor opens.
  EXPECT_FALSE(Open(u"\\x.htm", FileAccess::Write, FileCreation::OpenAlways).IsOpen());
}

TEST_F(FileSystem, CreationModes) {
  WriteHostFile(Host("f.dat"), "0123456789");
  {
    File file = Open(u"\\f.dat", FileAccess::Write, FileCreation::OpenAlways);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Seek(2));
    ASSERT_TRUE(file.Write(std::as_bytes(std::span("ab", 2))));
  }
  File read = Open(u"\\f.dat");
  EXPECT_EQ(ReadAll(read), "01ab456789");  // OpenAlways keeps the content
  EXPECT_EQ(read.Size(), 10u);
  EXPECT_TRUE(read.Seek(8));
  EXPECT_EQ(ReadAll(read), "89");

  EXPECT_TRUE(Open(u"\\f.dat", FileAccess::Write, FileCreation::CreateAlways).IsOpen());
  EXPECT_EQ(fs::file_size(Host("f.dat")), 0u);  // CreateAlways empties it

  EXPECT_FALSE(Open(u"\\new.dat", FileAccess::Write, FileCreation::OpenExisting).IsOpen());
  EXPECT_FALSE(fs::exists(Host("new.dat")));
  EXPECT_TRUE(Open(u"\\new.dat", FileAccess::Write, FileCreation::OpenAlways).IsOpen());
  EXPECT_TRUE(fs::exists(Host("new.dat")));

  File closed;
  std::byte byte{};
  EXPECT_FALSE(closed.Read(std::span(&byte, 1)).has_value());
  EXPECT_FALSE(closed.Write(std::span(&byte, 1)));
  EXPECT_FALSE(closed.Size().has_value());
}

// A file opened to read with writers shut out is, as on the device, not
// changed while it is open: its size is the one it had when opened. Opened
// with others allowed to write, it is the size it has now.
TEST_F(FileSystem, SizeWhileWritersAreShutOut) {
  WriteHostFile(Host("grows.txt"), "12345");
  File shut = File::Create(u"\\grows.txt", FileAccess::Read, platform::kFileShareRead, FileCreation::OpenExisting);
  File shared = File::Create(u"\\grows.txt", FileAccess::Read, platform::kFileShareRead | platform::kFileShareWrite,
                             FileCreation::OpenExisting);
  ASSERT_TRUE(shut.IsOpen() && shared.IsOpen());
  std::ofstream(Host("grows.txt"), std::ios::binary | std::ios::app) << "678";
  EXPECT_EQ(shut.Size(), 5u);
  EXPECT_EQ(shared.Size(), 8u);
}

TEST_F(FileSystem, LastWriteTimeIsUtcFileTime) {
  WriteHostFile(Host("t.txt"), "x");
  struct Case {
    int64_t unixSeconds;
    long nanoseconds;
  } cases[] = {{1199516940, 0}, {0, 500}, {-86400, 0}, {1199516940, 123456789}};
  for (const auto& c : cases) {
    const timespec times[2] = {{c.unixSeconds, c.nanoseconds}, {c.unixSeconds, c.nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Host("t.txt").c_str(), times, 0), 0);
    File file = Open(u"\\t.txt");
    const auto time = file.LastWriteTime();
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->ticks, static_cast<uint64_t>((c.unixSeconds + host::kFileTimeUnixEpochSeconds) * 10'000'000 +
                                                 c.nanoseconds / 100));
  }
}

TEST_F(FileSystem, DeleteFileRemovesFilesOnly) {
  WriteHostFile(Host("d/f.txt"), "x");
  fs::create_symlink("d", Host("link"));
  EXPECT_FALSE(platform::DeleteFile(u"\\d"));
  EXPECT_TRUE(fs::exists(Host("d")));
  EXPECT_TRUE(platform::DeleteFile(u"\\link"));  // the link, not the folder it names
  EXPECT_TRUE(fs::exists(Host("d/f.txt")));
  EXPECT_TRUE(platform::DeleteFile(u"\\d\\f.txt"));
  EXPECT_FALSE(fs::exists(Host("d/f.txt")));
  EXPECT_FALSE(platform::DeleteFile(u"\\d\\f.txt"));
  EXPECT_FALSE(platform::DeleteFile(u"\\d\\..\\..\\device.json"));
}

// Links that lead out of the device, and links inside it, for every way a
// file is reached: each way out of fs/ is closed, and nothing outside is
// read, made, changed or removed. Each case runs twice: resolved by openat2,
// and walked one name at a time as on a kernel without it.
class DeviceLinks : public FileSystem, public ::testing::WithParamInterface<host::Resolution> {
 protected:
  void SetUp() override {
    host::SetResolution(GetParam());
    FileSystem::SetUp();
    WriteHostFile(outsideFile_, "host secret");
    WriteHostFile(Host("inside/page.htm"), "device page");
    fs::create_symlink(outsideFile_, Host("to-host-file"));
    fs::create_symlink(outside_.Path(), Host("to-host-folder"));
    fs::create_symlink("../../../../../../../../../../" + outsideFile_.relative_path().string(), Host("climbing"));
    fs::create_symlink(outside_.Path() / "made-by-device.txt", Host("dangling-to-host"));
    fs::create_symlink("inside/page.htm", Host("to-inside-file"));
    fs::create_symlink("inside", Host("to-inside-folder"));
    fs::create_symlink(Host("inside/page.htm"), Host("absolute-to-inside"));
  }
  void TearDown() override { host::SetResolution(host::Resolution::Openat2); }
  bool Walking() const { return GetParam() == host::Resolution::Walking; }
  // What is in the outside folder, each file with its content.
  std::vector<std::string> Outside() const {
    std::vector<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(outside_.Path())) {
      std::ifstream in(item.path());
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      found.push_back(item.path().filename().string() + "=" + content);
    }
    return found;
  }

  testing_support::TempDir outside_;
  fs::path outsideFile_ = outside_.Path() / "secret.txt";
};

TEST_P(DeviceLinks, ReadingFollowsALinkOnlyToAPlaceInsideTheDevice) {
  // The walk refuses every link, so a link inside does not open there either.
  struct Case {
    std::u16string path;
    const char* content;  // nothing: does not open
    bool linkInside;
  } cases[] = {
      {u"\\to-host-file", nullptr, false},
      {u"\\to-host-folder\\secret.txt", nullptr, false},
      {u"\\climbing", nullptr, false},
      {u"\\dangling-to-host", nullptr, false},
      {u"\\absolute-to-inside", nullptr, false},  // a host path, even when it names a place inside
      {u"\\to-inside-file", "device page", true},
      {u"\\to-inside-folder\\page.htm", "device page", true},
      {u"\\inside\\page.htm", "device page", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.path));
    const char* content = Walking() && c.linkInside ? nullptr : c.content;
    File file = Open(c.path);
    ASSERT_EQ(file.IsOpen(), content != nullptr);
    if (content) {
      EXPECT_EQ(ReadAll(file), content);
    }
  }
  EXPECT_EQ(List(u"\\to-host-folder\\*"), std::vector<std::string>{"(cannot list)"});
  const std::vector<std::string> listedInside =
      Walking() ? std::vector<std::string>{"(cannot list)"} : std::vector<std::string>{"./", "../", "page.htm"};
  EXPECT_EQ(List(u"\\to-inside-folder\\*"), listedInside);
}

// Each entry opened and listed the moment the listing hands it out, as a
// walk does (the listing's own folder is then the way to it): the same
// answers as by the whole path.
TEST_P(DeviceLinks, EntriesReachedFromTheirListingStayInside) {
  struct Case {
    std::u16string name;
    const char* content;            // nothing: does not open to read
    std::vector<std::string> list;  // what listing it gives
    bool linkInside = false;        // a relative link to a place inside
  };
  const std::vector<std::string> cannotList = {"(cannot list)"};
  const Case cases[] = {
      {u".", nullptr, cannotList},
      {u"..", nullptr, cannotList},
      {u"absolute-to-inside", nullptr, cannotList},
      {u"climbing", nullptr, cannotList},
      {u"dangling-to-host", nullptr, cannotList},
      {u"inside", nullptr, {"./", "../", "page.htm"}},
      {u"to-host-file", nullptr, cannotList},
      {u"to-host-folder", nullptr, cannotList},
      {u"to-inside-file", "device page", cannotList, true},
      {u"to-inside-folder", nullptr, {"./", "../", "page.htm"}, true},
  };
  FindData entry;
  FileListing listing = FileListing::FindFirst(u"\\*", entry);
  ASSERT_TRUE(listing.IsOpen());
  std::size_t seen = 0;
  do {
    const std::u16string name(entry.fileName.View());
    SCOPED_TRACE(Utf16ToUtf8(name));
    ASSERT_LT(seen, std::size(cases));
    const Case& c = cases[seen++];
    ASSERT_EQ(name, c.name);
    // Walked one name at a time, every link is refused, those inside too.
    const bool refused = Walking() && c.linkInside;
    const char* content = refused ? nullptr : c.content;
    File file = Open(u"\\" + name);
    ASSERT_EQ(file.IsOpen(), content != nullptr);
    if (content) {
      EXPECT_EQ(ReadAll(file), content);
    }
    EXPECT_EQ(List(u"\\" + name + u"\\*"), refused ? cannotList : c.list);
  } while (listing.FindNext(entry));
  EXPECT_EQ(seen, std::size(cases));
  EXPECT_EQ(Outside(), std::vector<std::string>{"secret.txt=host secret"});
}

// An entry that becomes a link after its folder was listed is followed only
// as any link is: to a place inside the device.
TEST_P(DeviceLinks, AnEntryTurnedIntoALinkAfterTheListing) {
  struct Case {
    const char* why;
    fs::path target;
    const char* content;            // nothing: does not open to read
    std::vector<std::string> list;  // what listing it gives
    bool linkInside = false;
  };
  const std::vector<std::string> cannotList = {"(cannot list)"};
  const Case cases[] = {
      {"a link out of the device", outsideFile_, nullptr, cannotList},
      {"a link to a folder out of the device", outside_.Path(), nullptr, cannotList},
      {"a link inside the device", "../inside/page.htm", "device page", cannotList, true},
      {"a link to a folder inside the device", "../inside", nullptr, {"./", "../", "page.htm"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(Host("d"));
    WriteHostFile(Host("d/page.htm"), "page");
    WriteHostFile(Host("d/sub/inner.txt"), "inner");
    FindData entry;
    FileListing listing = FileListing::FindFirst(u"\\d\\*", entry);
    ASSERT_TRUE(listing.IsOpen());
    // A file and a folder when listed, each a link by the time it is reached.
    for (const std::u16string name : {u"page.htm", u"sub"}) {
      SCOPED_TRACE(Utf16ToUtf8(name));
      while (entry.fileName.View() != name) ASSERT_TRUE(listing.FindNext(entry));
      fs::remove_all(Host("d") / Utf16ToUtf8(name));
      fs::create_symlink(c.target, Host("d") / Utf16ToUtf8(name));
      const bool refused = Walking() && c.linkInside;
      const char* content = refused ? nullptr : c.content;
      File file = Open(u"\\d\\" + name);
      ASSERT_EQ(file.IsOpen(), content != nullptr);
      if (content) {
        EXPECT_EQ(ReadAll(file), content);
      }
      EXPECT_EQ(List(u"\\d\\" + name + u"\\*"), refused ? cannotList : c.list);
    }
  }
  EXPECT_EQ(Outside(), std::vector<std::string>{"secret.txt=host secret"});
}

TEST_P(DeviceLinks, NothingIsWrittenMadeOrRemovedThroughALink) {
  const std::u16string paths[] = {u"\\to-host-file",
                                  u"\\to-host-folder\\secret.txt",
                                  u"\\to-host-folder\\new.txt",
                                  u"\\climbing",
                                  u"\\dangling-to-host",
                                  u"\\to-inside-file",
                                  u"\\to-inside-folder\\page.htm",
                                  u"\\to-inside-folder\\new.txt"};
  for (const auto& path : paths) {
    SCOPED_TRACE(Utf16ToUtf8(path));
    for (auto creation :
         {FileCreation::OpenExisting, FileCreation::OpenAlways, FileCreation::CreateAlways, FileCreation::CreateNew})
      EXPECT_FALSE(Open(path, FileAccess::Write, creation).IsOpen());
  }
  EXPECT_FALSE(platform::DeleteFile(u"\\to-host-folder\\secret.txt"));
  EXPECT_FALSE(platform::DeleteFile(u"\\to-inside-folder\\page.htm"));
  EXPECT_EQ(Outside(), std::vector<std::string>{"secret.txt=host secret"});
  EXPECT_FALSE(fs::exists(Host("inside/new.txt")));
  std::ifstream page(Host("inside/page.htm"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()), "device page");
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, DeviceLinks,
                         ::testing::Values(host::Resolution::Openat2, host::Resolution::Walking),
                         [](const ::testing::TestParamInfo<host::Resolution>& info) {
                           return info.param == host::Resolution::Openat2 ? std::string("Openat2")
                                                                          : std::string("Walking");
                         });

TEST_F(FileSystem, CreateNewMakesOnlyANewFile) {
  WriteHostFile(Host("old.dat"), "old");
  EXPECT_FALSE(Open(u"\\old.dat", FileAccess::Write, FileCreation::CreateNew).IsOpen());
  File old = Open(u"\\old.dat");
  EXPECT_EQ(ReadAll(old), "old");
  EXPECT_TRUE(Open(u"\\new.dat", FileAccess::Write, FileCreation::CreateNew).IsOpen());
  EXPECT_TRUE(fs::exists(Host("new.dat")));
}

}  // namespace

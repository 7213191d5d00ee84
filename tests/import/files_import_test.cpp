// A host folder's tree imported into the device's file system.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "host/time/civil_time.h"
#include "tests/import/import_run.h"

namespace {

namespace fs = std::filesystem;
using import_tests::RunDeviceTool;
using import_tests::Search;

// The file clock may count from another epoch than the system clock, so the Unix seconds go
// through from_sys and are not used as a file time directly.
void SetTime(const fs::path& path, int year, int month, int day, int hour, int minute) {
  const auto seconds = host::CivilToUnixSeconds(host::CivilTime{year, month, day, hour, minute, 0, 0});
  fs::last_write_time(path,
                      fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
}

// Each test starts with a new device and a new host tree. Budget.doc exists on both sides with
// different text, which shows whether an import overwrites. The other entries are a file in a
// subfolder, a name that is not valid UTF-8, a relative link and a FIFO. Adding an entry to the
// tree changes the counts the tests expect.
class FilesImport : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = import_tests::MakeDevice(
        temp_, R"({"files": [{"path": "\\My Documents\\Budget.doc", "text": "old", "modified": "2007-01-01T00:00"}]})");
    tree_ = temp_.Path() / "tree";
    fs::create_directories(tree_ / "Sub");
    std::ofstream(tree_ / "Budget.doc") << "new budget";
    std::ofstream(tree_ / "Sub" / "Minutes.doc") << "twelve bytes";
    std::ofstream(tree_ / "caf\xE9.txt") << "x";
    fs::create_directory_symlink("Sub", tree_ / "Shortcut");
    ASSERT_EQ(::mkfifo((tree_ / "pipe").c_str(), 0600), 0);
    // The time is set after the file is written, since writing would replace it with the present.
    // The search row below expects exactly this date and time.
    SetTime(tree_ / "Sub" / "Minutes.doc", 2008, 1, 5, 7, 9);
  }

  testing_support::TempDir temp_;
  fs::path device_;
  fs::path tree_;
};

// The counts cover files and links but not folders: Sub is created without being counted. An
// existing file is left as it is even when the host's text differs, so Budget.doc counts as
// unchanged and still reads "old".
TEST_F(FilesImport, TheTreeWithItsTimesNothingThereChanged) {
  const auto result = RunDeviceTool({"import", device_.string(), "files", tree_.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Minutes.doc, café.txt and the link; Budget.doc was there; the FIFO is no file.
  EXPECT_EQ(result.out, tree_.string() + ": 3 added, 0 updated, 1 unchanged, 1 skipped\n");
  EXPECT_EQ(result.err, tree_.string() + ": pipe: not a file, folder or link\n");
  const fs::path documents = device_ / "fs" / "My Documents";
  std::ifstream budget(documents / "Budget.doc");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(budget), {}), "old");
  EXPECT_TRUE(fs::is_symlink(documents / "Shortcut"));
  EXPECT_EQ(fs::read_symlink(documents / "Shortcut"), "Sub") << "the link as it was, not what it leads to";
  EXPECT_TRUE(fs::exists(documents / "caf\xE9.txt")) << "the name's bytes as they were";
  EXPECT_EQ(Search(device_, "File Name", "minutes").out,
            "Minutes.doc\tWord  1\\5\\2008 7:09  12 byte  \\My Documents\\Sub\\Minutes.doc\n");
  // A second import of the same tree adds nothing: the three entries added before join Budget.doc
  // as unchanged, making 4. The FIFO is skipped again, not remembered.
  const auto again = RunDeviceTool({"import", device_.string(), "files", tree_.string()});
  EXPECT_EQ(again.out, tree_.string() + ": 0 added, 0 updated, 4 unchanged, 1 skipped\n");
}

// The contents of the named host folder go straight into the target, so Minutes.doc lands in
// Backup itself and not in a Sub folder below it.
TEST_F(FilesImport, ToAnotherDeviceFolder) {
  const auto result =
      RunDeviceTool({"import", device_.string(), "files", "--to", "\\Storage Card\\Backup", (tree_ / "Sub").string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(device_ / "fs" / "Storage Card" / "Backup" / "Minutes.doc"));
}

// The device holds paths of at most 259 characters: an entry whose path
// would be longer is named and skipped (a folder with all it holds), a
// `--to` folder that long ends the import.
TEST_F(FilesImport, PathsTooLongForTheDeviceAreNotMade) {
  const fs::path deep = temp_.Path() / "deep";
  // With 200 characters for the folder, the two file names fall on either side of the limit, 50
  // giving 265 and 40 giving 255. No single name is too long for the host, so only the device's
  // limit on the whole path can stop one.
  const std::string folder(200, 'f');
  fs::create_directories(deep / folder);
  std::ofstream(deep / folder / std::string(50, 'a')) << "fits";  // \My Documents\ + 200 + \ + 50: 265
  std::ofstream(deep / folder / std::string(40, 'b')) << "fits";  // 255
  std::ofstream(deep / "short.txt") << "short";
  const auto result = RunDeviceTool({"import", device_.string(), "files", deep.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, deep.string() + ": 2 added, 0 updated, 0 unchanged, 1 skipped\n");
  EXPECT_EQ(result.err, deep.string() + ": " + folder + "/" + std::string(50, 'a') +
                            ": its device path would be longer than the device's 259 characters\n");
  EXPECT_TRUE(fs::exists(device_ / "fs" / "My Documents" / folder / std::string(40, 'b')));

  // The length is split over two folder names because a single name of that length could not exist
  // on common Linux file systems, which stop at 255 bytes. Unlike an entry that is too long, the
  // target concerns the whole import, hence exit code 1.
  const auto tooLongTo =
      RunDeviceTool({"import", device_.string(), "files", "--to",
                     "\\" + std::string(130, 't') + "\\" + std::string(129, 't'), deep.string()});  // 261
  EXPECT_EQ(tooLongTo.exitCode, 1);
  EXPECT_EQ(tooLongTo.err, "finder-device: --to: longer than the device's 259 characters (nothing was imported)\n");
  EXPECT_FALSE(fs::exists(device_ / "fs" / std::string(130, 't')));
}

TEST_F(FilesImport, AFailedImportTakesItsFilesAway) {
  // The readable tree comes first and the missing folder second, so a tree that could be imported
  // by itself must leave nothing behind either. The Budget.doc the device already had must survive
  // the clean-up.
  const auto result = RunDeviceTool({"import", device_.string(), "files", "--to", "\\New Folder", tree_.string(),
                                     (temp_.Path() / "missing").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("missing: cannot read"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(device_ / "fs" / "New Folder")) << "the folder it made went too";
  EXPECT_TRUE(fs::exists(device_ / "fs" / "My Documents" / "Budget.doc"));
}

}  // namespace

namespace {

// A device folder on the way that is a link out of the device: nothing is
// written through it.
TEST_F(FilesImport, NoWriteThroughALinkOfTheDevice) {
  const fs::path host = temp_.Path() / "host";
  fs::create_directory(host);
  const fs::path documents = device_ / "fs" / "My Documents";
  struct Case {
    std::string to;
    fs::path link;  // made a link to the host folder
    int exitCode;
    std::string err;
  };
  // In the first two cases the link is the target or a folder above it, so the whole import is
  // refused. In the third it stands where the tree's own Sub folder would go, so that folder is
  // skipped with a message and the import still succeeds.
  const Case cases[] = {
      {"\\Out", device_ / "fs" / "Out", 1,
       "finder-device: --to \\Out: \\Out is a link or no folder (an import writes through no link) (nothing was "
       "imported)\n"},
      {"\\Linked\\Backup", device_ / "fs" / "Linked", 1,
       "finder-device: --to \\Linked\\Backup: \\Linked is a link or no folder (an import writes through no link) "
       "(nothing was imported)\n"},
      {"\\My Documents", documents / "Sub", 0,
       tree_.string() + ": Sub: the device has a file or a link of that name\n" + tree_.string() +
           ": pipe: not a file, folder or link\n"},
  };
  for (const auto& c : cases) {
    fs::create_directory_symlink(host, c.link);
    const auto result = RunDeviceTool({"import", device_.string(), "files", "--to", c.to, tree_.string()});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.to;
    EXPECT_EQ(result.err, c.err) << c.to;
    // The path streamed into the message is evaluated only when the check fails, that is, when the
    // host folder has an entry. With an empty folder there would be no entry to dereference.
    EXPECT_TRUE(fs::is_empty(host)) << c.to << ": the host folder got " << fs::directory_iterator(host)->path();
    // Removes the link itself, not the folder it leads to, so the next case meets just its own
    // link.
    fs::remove(c.link);
  }
  EXPECT_TRUE(fs::exists(documents / "caf\xE9.txt")) << "beside the link, the rest of the tree came in";
  EXPECT_FALSE(fs::exists(device_ / "fs" / "Out")) << "no folder of a refused import is left";
}

TEST(MailImport, NoAttachmentFolderThroughALink) {
  testing_support::TempDir temp;
  const fs::path device = import_tests::MakeDevice(temp, "{}");
  const fs::path host = temp.Path() / "host";
  // The real folder moves out and a link takes its place, so the same contents stay reachable
  // under the same path. The one thing that can cause the refusal is that the path is now a link.
  fs::rename(device / "fs" / "Program Files", host);
  fs::create_directory_symlink(host, device / "fs" / "Program Files");
  const std::string before = import_tests::DumpStore(device);
  const auto result = RunDeviceTool({"import", device.string(), "mbox", import_tests::Sample("mail.mbox")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "finder-device: cannot make the attachment folder: \\Program Files is a link or no folder (an import "
            "writes through no link) (nothing was imported)\n");
  EXPECT_FALSE(fs::exists(host / "Connections"));
  EXPECT_EQ(import_tests::DumpStore(device), before);

  // With the folder a folder again, the attachment folder is made below it.
  fs::remove(device / "fs" / "Program Files");
  // The link has to be gone first, since a folder cannot be renamed onto a link. The import that
  // was refused above then succeeds unchanged.
  fs::rename(host, device / "fs" / "Program Files");
  EXPECT_EQ(RunDeviceTool({"import", device.string(), "mbox", import_tests::Sample("mail.mbox")}).exitCode, 0);
  EXPECT_TRUE(fs::is_directory(device / "fs" / "Program Files" / "Connections" / "Mail Attachments"));
}

}  // namespace

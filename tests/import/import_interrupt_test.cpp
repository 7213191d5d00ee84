// Imports stopped half-way, by a signal the import raises on itself after a
// chosen number of items (FINDER_DEVICE_TEST_RAISE): the device reads as it
// was before, at once or after the next finder-device command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/import/import_run.h"

namespace {

namespace fs = std::filesystem;
using import_tests::DumpStore;
using import_tests::Outcome;
using import_tests::RunDeviceTool;
using import_tests::Search;

constexpr int kMessages = 300;
constexpr int kFiles = 300;

// Messages with bodies large enough that the store writes to its file
// before the import ends: a kill then leaves a journal to roll back.
void WriteMailbox(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string body(16 * 1024, 'x');
  for (int i = 0; i < kMessages; ++i) {
    out << "From ann@example.com Wed Mar  5 14:30:12 2008\nMessage-ID: <m" << i
        << "@example.com>\nDate: Wed, 05 Mar 2008 14:30:12 +0000\nFrom: ann@example.com\nSubject: Zeppelin " << i
        << "\n\n" << body << "\n\n";
  }
}

// Documents of a type the File Name search looks for by default.
void WriteTree(const fs::path& tree) {
  fs::create_directories(tree / "Deep");
  for (int i = 0; i < kFiles; ++i) std::ofstream(tree / "Deep" / ("zeppelin" + std::to_string(i) + ".doc")) << i;
}

// The names in `folder` that an import's staging takes.
std::vector<std::string> StagingLeft(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".import-") || name.find(".importing-") != std::string::npos) left.push_back(name);
  }
  return left;
}

class InterruptedImport : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = import_tests::MakeDevice(temp_, R"({"contacts": [{"FirstName": "Zelda", "LastName": "Before"}]})");
    mailbox_ = temp_.Path() / "mail.mbox";
    tree_ = temp_.Path() / "tree";
    WriteMailbox(mailbox_);
    WriteTree(tree_);
    before_ = DumpStore(device_);
  }

  Outcome ImportRaising(const std::string& raise, const std::vector<std::string>& what) {
    std::vector<std::string> arguments{"import", device_.string()};
    arguments.insert(arguments.end(), what.begin(), what.end());
    return RunDeviceTool(arguments, {"FINDER_DEVICE_TEST_RAISE=" + raise});
  }

  // The device as it was: the store, no copied file, no staging place.
  void ExpectAsBefore(const std::string& why) {
    EXPECT_EQ(DumpStore(device_), before_) << why;
    EXPECT_FALSE(fs::exists(device_ / "store.db-journal")) << why;
    EXPECT_FALSE(fs::exists(device_ / "fs" / "My Documents" / "Deep")) << why;
    EXPECT_EQ(StagingLeft(device_), std::vector<std::string>()) << why;
    EXPECT_EQ(Search(device_, "File Name", "zeppelin").out, "") << why;
    EXPECT_EQ(Search(device_, "Contact", "Zelda").out, "Zelda Before\t    \n") << why;
  }

  testing_support::TempDir temp_;
  fs::path device_, mailbox_, tree_;
  std::string before_;
};

TEST_F(InterruptedImport, SigintAndSigtermRollBackWithOneLine) {
  struct Case {
    std::string signal;
    std::vector<std::string> what;
  };
  const Case cases[] = {
      {"INT", {"mbox", mailbox_.string()}},
      {"TERM", {"mbox", mailbox_.string()}},
      {"INT", {"files", tree_.string()}},
      {"TERM", {"files", tree_.string()}},
  };
  for (const auto& c : cases) {
    const std::string why = c.signal + " during " + c.what[0];
    const Outcome stopped = ImportRaising(c.signal + ":150", c.what);
    EXPECT_EQ(stopped.exitCode, 1) << why;
    EXPECT_EQ(stopped.err, "finder-device: interrupted by SIG" + c.signal + " (nothing was imported)\n") << why;
    EXPECT_EQ(stopped.out, "") << why;
    ExpectAsBefore(why);
  }
}

TEST_F(InterruptedImport, AKilledImportIsPutBackByTheNextCommand) {
  struct Case {
    std::vector<std::string> what;
    std::vector<std::string> next;
  };
  const Case cases[] = {
      {{"mbox", mailbox_.string()}, {"restore", device_.string()}},
      {{"files", tree_.string()}, {"restore", device_.string()}},
      {{"mbox", mailbox_.string()}, {"import", device_.string(), "files", (tree_ / "Deep" / "zeppelin7.doc").string()}},
      {{"files", tree_.string()}, {"import", device_.string(), "mbox", mailbox_.string()}},
  };
  for (const auto& c : cases) {
    const std::string why = "killed during " + c.what[0] + ", then " + c.next[0];
    const Outcome killed = ImportRaising("KILL:150", c.what);
    EXPECT_EQ(killed.exitCode, -1) << why << ": " << killed.err;
    // Before anything restores it, a search reads the store as it was or
    // names the command that restores it.
    const Outcome search = Search(device_, "Contact", "Zelda");
    if (search.exitCode == 0)
      EXPECT_EQ(search.out, "Zelda Before\t    \n") << why;
    else
      EXPECT_NE(search.err.find("\"finder-device restore " + device_.string() + "\""), std::string::npos)
          << why << ": " << search.err;
    EXPECT_EQ(Search(device_, "File Name", "zeppelin").out, "") << why << ": no file is in fs/ yet";
    EXPECT_EQ(Search(device_, "Email", "Zeppelin").out, "") << why;
    const Outcome next = RunDeviceTool(c.next);
    EXPECT_EQ(next.exitCode, 0) << why << ": " << next.err;
    if (c.next[0] == "restore") {
      ExpectAsBefore(why);
    } else {
      // The next import went in on its own, on the device as it was.
      EXPECT_EQ(StagingLeft(device_), std::vector<std::string>()) << why;
      EXPECT_FALSE(fs::exists(device_ / "store.db-journal")) << why;
      const bool filesNext = c.next[2] == "files";
      EXPECT_EQ(import_tests::QueryStore(device_, "SELECT count(*) FROM msg_messages"), filesNext ? "0\n" : "300\n")
          << why;
      EXPECT_EQ(Search(device_, "File Name", "zeppelin").out.empty(), !filesNext) << why;
    }
    // Back to the start for the next case.
    fs::remove_all(device_);
    device_ = import_tests::MakeDevice(temp_, R"({"contacts": [{"FirstName": "Zelda", "LastName": "Before"}]})");
  }
}

TEST_F(InterruptedImport, TheRestoredStoreSearchesAsBefore) {
  // A kill late in a long import, when the store has been written to.
  const Outcome killed = ImportRaising("KILL:290", {"mbox", mailbox_.string()});
  ASSERT_EQ(killed.exitCode, -1) << killed.err;
  ASSERT_TRUE(fs::exists(device_ / "store.db-journal")) << "the journal the store is put back from";
  // The store's file was written into: the search cannot read it as it was
  // and says so, in one line.
  const Outcome search = Search(device_, "Contact", "Zelda");
  EXPECT_NE(search.exitCode, 0);
  EXPECT_NE(search.err.find(": an import into the device stopped half-way; \"finder-device restore " +
                            device_.string() + "\" puts the device back as it was before it\n"),
            std::string::npos)
      << search.err;
  EXPECT_EQ(std::count(search.err.begin(), search.err.end(), '\n'), 1) << search.err;
  const Outcome restore = RunDeviceTool({"restore", device_.string()});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  ExpectAsBefore("after restore");
  const Outcome whole = RunDeviceTool({"import", device_.string(), "mbox", mailbox_.string()});
  EXPECT_EQ(whole.out, mailbox_.string() + ": 300 added, 0 updated, 0 unchanged, 0 skipped\n") << whole.err;
}

TEST_F(InterruptedImport, StagingPlacesLeftBehind) {
  // Places no running process holds (their ids are above any the kernel
  // hands out): one marked committed is moved into place, one not marked
  // is removed, and one that is a link is only taken away itself.
  const auto stage = [&](const fs::path& place, const std::string& name, bool committed) {
    fs::create_directories(place / "tree" / "My Documents");
    std::ofstream(place / "tree" / "My Documents" / name) << name;
    if (committed) std::ofstream(place / "committed");
  };
  stage(device_ / ".import-2147483646", "rolled.doc", true);
  stage(device_ / ".import-2147483645", "dropped.doc", false);
  const fs::path host = temp_.Path() / "host";
  stage(host, "host.doc", true);
  fs::create_directory_symlink(host, device_ / ".import-2147483644");

  const Outcome restore = RunDeviceTool({"restore", device_.string()});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(StagingLeft(device_), std::vector<std::string>());
  EXPECT_TRUE(fs::exists(device_ / "fs" / "My Documents" / "rolled.doc"));
  EXPECT_FALSE(fs::exists(device_ / "fs" / "My Documents" / "dropped.doc"));
  EXPECT_FALSE(fs::exists(device_ / "fs" / "My Documents" / "host.doc"));
  EXPECT_TRUE(fs::exists(host / "tree" / "My Documents" / "host.doc")) << "a host folder is never moved from";
}

TEST(InterruptedCreate, ItsStagingDeviceGoes) {
  testing_support::TempDir temp;
  const fs::path cards = temp.Path() / "cards.vcf";
  {
    std::ofstream out(cards, std::ios::binary);
    for (int i = 0; i < 100; ++i)
      out << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" << i << "\r\nN:Card" << i << ";Zed;;;\r\nEND:VCARD\r\n";
  }
  const fs::path device = temp.Path() / "device";
  const Outcome interrupted =
      RunDeviceTool({"create", device.string(), "--import", "vcard", cards.string()}, {"FINDER_DEVICE_TEST_RAISE=INT:50"});
  EXPECT_EQ(interrupted.exitCode, 1);
  EXPECT_EQ(interrupted.err, "finder-device: interrupted by SIGINT (nothing was imported)\n");
  EXPECT_FALSE(fs::exists(device));
  EXPECT_EQ(StagingLeft(temp.Path()), std::vector<std::string>());

  const Outcome killed =
      RunDeviceTool({"create", device.string(), "--import", "vcard", cards.string()}, {"FINDER_DEVICE_TEST_RAISE=KILL:50"});
  EXPECT_EQ(killed.exitCode, -1);
  EXPECT_FALSE(fs::exists(device));
  ASSERT_EQ(StagingLeft(temp.Path()).size(), 1u) << "what the kill left";
  const Outcome made = RunDeviceTool({"create", device.string(), "--import", "vcard", cards.string()});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(StagingLeft(temp.Path()), std::vector<std::string>());
  EXPECT_EQ(Search(device, "Contact", "Card99").out, "Zed Card99\t    \n");
}

}  // namespace

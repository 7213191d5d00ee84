/*
 * Runs the help page, note and all-items searches, and the file name search for its hit limit,
 * over small device trees described in JSON, and compares the paths of the hits with fixed
 * expectations. Search() is the usual way in: it builds the query buffers and an empty results
 * table, calls the search for the kind asked and returns the paths in table order. The searches
 * take a device path but no device, so a TestDevice has to be up first. Later tests also change
 * the tree from the host side, with sparse pages, file modes or a second thread, to see what the
 * walk does then.
 */
#include "search/files/help_note_search.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "search/files/file_name_search.h"
#include "tests/files/file_search_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using file_search_test::GlobalsGuard;
using file_search_test::Paths;
using file_search_test::Query;
using file_search_test::TestOptions;
using nlohmann::json;
using testing_support::TestDevice;

// Help and AllItems also look inside pages and so take the typed query; Note compares names only.
enum class Kind { Help, Note, AllItems };

// Runs one of the three searches below `root`; the paths of its hits.
std::vector<std::string> Search(Kind kind, const std::u16string& query, int32_t caseSensitive, const char16_t* root) {
  const bool asTyped = caseSensitive != 0;
  // Made anew for each call, so nothing a search does to the units reaches the next one. The typed
  // copy keeps the query's case, which the comparison with page content needs.
  Query buffer(query);
  switch (kind) {
    case Kind::Help: {
      // make_unique value-initializes the table, so no hits carry over from an earlier call.
      const auto results = std::make_unique<HelpResults>();
      SearchHelpPages(*results, asTyped, root, buffer.units, buffer.typed);
      return Paths(*results);
    }
    case Kind::Note: {
      const auto results = std::make_unique<NoteResults>();
      SearchNotes(*results, asTyped, root, buffer.units);
      return Paths(*results);
    }
    case Kind::AllItems: {
      const auto results = std::make_unique<AllItemsFileResults>();
      SearchAllItemFiles(*results, asTyped, root, buffer.units, buffer.typed);
      return Paths(*results);
    }
  }
  // Each case above returns, so only a value outside the enumerators gets here.
  return {};
}

json File(const std::string& path, const std::string& text) { return {{"path", path}, {"text", text}}; }

// Gives each test its own copy of one tree. \Windows serves the help cases, \Notes the note cases
// and \All the all-items cases, each with files of other endings that hold the query word but must
// stay out of the hits.
class PageSearches : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so nothing searches a device that was
  // not built.
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }

  // Declared before the device, so the options are copied before it is built and put back after it
  // is gone.
  GlobalsGuard globals_;
  TestDevice device_{{{"files", json::array({
                                    // A link to nothing: it cannot be opened, so it is listed only by its name.
                                    {{"path", "\\Windows\\Contacts.htm"}, {"link", "nowhere"}},
                                    File("\\Windows\\POCKET2.HTM", "Contacts"),
                                    File("\\Windows\\cut.htm", std::string("ab\0Contacts", 11)),
                                    File("\\Windows\\empty.htm", ""),
                                    File("\\Windows\\lower.htm", "only contacts here"),
                                    File("\\Windows\\notes.txt", "Contacts"),
                                    File("\\Windows\\pocket.htm", "<b>Contacts</b>"),
                                    File("\\Windows\\readme.html", "Contacts"),
                                    {{"path", "\\Windows\\x.htm"}, {"fifo", true}},
                                    File("\\Notes\\Shopping.PWI", "milk"),
                                    File("\\Notes\\Shopping.pwi", "bread"),
                                    File("\\Notes\\Shopping.txt", "shop"),
                                    File("\\All\\Shopping.pwi", ""),
                                    File("\\All\\other.doc", "shop"),
                                    File("\\All\\shop", ""),
                                    File("\\All\\shop.doc", ""),
                                    File("\\All\\x.htm", "buy at the shop"),
                                    File("\\All\\x.txt", "shop"),
                                })}}};
};

// Compares whole lists, order included; upper case sorts before lower. Take help for "Contacts"
// with Match Case off: Contacts.htm matches by name, POCKET2.HTM and pocket.htm by content.
// cut.htm is left out because its content ends after "ab", lower.htm because content keeps its
// case, and notes.txt and readme.html because they do not end in .htm. With Match Case on, the
// ending is compared exactly too, which drops POCKET2.HTM.
TEST_F(PageSearches, NameThenContentInWalkOrder) {
  // An empty list of hits means the search must find nothing: Shopping.PWI holds "milk", yet the
  // note search for it has no hit.
  struct Case {
    const char* why;
    Kind kind;
    const char16_t* root;
    int32_t matchCase;
    std::u16string query;
    std::vector<std::string> hits;
  } cases[] = {
      // Help: ".htm" names; the name folded, the content as typed. The FIFO
      // x.htm is opened for its content and neither blocks nor matches.
      {"help, Match Case off",
       Kind::Help,
       u"\\",
       0,
       u"Contacts",
       {"\\Windows\\Contacts.htm", "\\Windows\\POCKET2.HTM", "\\Windows\\pocket.htm"}},
      {"help content is compared as typed",
       Kind::Help,
       u"\\",
       0,
       u"contacts",
       {"\\Windows\\Contacts.htm", "\\Windows\\lower.htm"}},
      {"help, Match Case on: only .htm",
       Kind::Help,
       u"\\",
       1,
       u"Contacts",
       {"\\Windows\\Contacts.htm", "\\Windows\\pocket.htm"}},
      {"help by name", Kind::Help, u"\\", 0, u"pocket", {"\\Windows\\POCKET2.HTM", "\\Windows\\pocket.htm"}},
      {"content ends at the first zero byte", Kind::Help, u"\\", 0, u"ab", {"\\Windows\\cut.htm"}},
      {"content of pages only, the empty page too", Kind::Help, u"\\", 0, u"<", {"\\Windows\\pocket.htm"}},
      {"notes, Match Case off", Kind::Note, u"\\Notes", 0, u"shop", {"\\Notes\\Shopping.PWI", "\\Notes\\Shopping.pwi"}},
      {"notes, Match Case on", Kind::Note, u"\\Notes", 1, u"Shop", {"\\Notes\\Shopping.pwi"}},
      {"notes, Match Case on, query as typed", Kind::Note, u"\\Notes", 1, u"shop", {}},
      {"notes are found by name only", Kind::Note, u"\\", 0, u"milk", {}},
      {"all items: every file by name, pages by content",
       Kind::AllItems,
       u"\\All",
       0,
       u"shop",
       {"\\All\\Shopping.pwi", "\\All\\shop", "\\All\\shop.doc", "\\All\\x.htm"}},
      {"all items, Match Case on",
       Kind::AllItems,
       u"\\All",
       1,
       u"shop",
       {"\\All\\shop", "\\All\\shop.doc", "\\All\\x.htm"}},
      {"all items: content as typed",
       Kind::AllItems,
       u"\\All",
       0,
       u"SHOP",
       {"\\All\\Shopping.pwi", "\\All\\shop", "\\All\\shop.doc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Search(c.kind, c.query, c.matchCase, c.root), c.hits);
  }
}

// Checks the name field, which Paths() does not return: folding serves the comparison only, and
// the stored name keeps its case.
TEST_F(PageSearches, NamesAreKeptAsListed) {
  const auto helpResults = std::make_unique<HelpResults>();
  Query buffer(u"pocket");
  SearchHelpPages(*helpResults, /*matchCase=*/false, u"\\Windows", buffer.units, buffer.typed);
  // Fatal, because the entries below are read by index.
  ASSERT_EQ(helpResults->count, 2);
  EXPECT_EQ(helpResults->entries[0].name.View(), u"POCKET2.HTM");
  EXPECT_EQ(helpResults->entries[1].name.View(), u"pocket.htm");
}

// A page larger than any buffer the scan may use, mostly hole: the scan
// stops at its first zero byte.
TEST_F(PageSearches, LargeSparsePages) {
  constexpr std::uintmax_t kSize = std::uintmax_t{1} << 30;
  const auto big = device_.Fs() / "Big";
  file_search_test::WriteHostFile(big / "early.htm", "<b>Contacts</b>");
  file_search_test::WriteHostFile(big / "late.htm", "<b>");
  // Growing a file fills it with zeros, so the first zero byte comes right after the text: at
  // offset 15 in early.htm and at offset 3 in late.htm.
  std::filesystem::resize_file(big / "early.htm", kSize);
  std::filesystem::resize_file(big / "late.htm", kSize);
  // Opening with in as well as out keeps the page; out alone would empty it. The word is 8 bytes
  // long, so it ends exactly at the file's last byte and the size stays the same.
  std::fstream(big / "late.htm", std::ios::in | std::ios::out | std::ios::binary).seekp(kSize - 8) << "Contacts";
  EXPECT_EQ(Search(Kind::Help, u"Contacts", 0, u"\\Big"), std::vector<std::string>{"\\Big\\early.htm"});
}

// Pages that are links are read only when the link leads to a file of the
// device: a link to a host file is not searched through.
TEST(PageLinks, ContentIsReadThroughLinksInsideTheDeviceOnly) {
  GlobalsGuard globals;
  // Declared before the device and so destroyed after it: the link's target exists during every
  // search.
  testing_support::TempDir outside;
  const std::string hostFile = (outside.Path() / "passwd").string();
  file_search_test::WriteHostFile(hostFile, "root:x:0:0");
  const auto link = [](const std::string& path, const std::string& target) {
    return json{{"path", path}, {"link", target}};
  };
  // Both targets contain "root:x" and neither link's name does, so a link can be a hit only if its
  // target was read. The relative target starts from the link's own folder, \Windows, and leads to
  // \Store\inside.txt.
  TestDevice device(json{{"files", json::array({
                                       File("\\Store\\inside.txt", "root:x inside"),
                                       link("\\Windows\\passwd.htm", hostFile),
                                       link("\\Windows\\inside.htm", "../Store/inside.txt"),
                                   })}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // From the root the walk also meets \Store\inside.txt itself, but that is no .htm page, so the
  // link remains the only hit.
  const struct {
    Kind kind;
    const char16_t* root;
    std::vector<std::string> hits;
  } cases[] = {
      {Kind::Help, u"\\Windows", {"\\Windows\\inside.htm"}},
      {Kind::Help, u"\\", {"\\Windows\\inside.htm"}},
      {Kind::AllItems, u"\\Windows", {"\\Windows\\inside.htm"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.kind, u"root:x", 0, c.root), c.hits) << Utf16ToUtf8(c.root);
}

// Pages and folders the searching user may not read are passed over; the
// rest of the walk goes on. (Run as a user without rights: root reads all.)
TEST(PageRights, UnreadablePagesAndFoldersArePassedOver) {
  GlobalsGuard globals;
  TestDevice device(json{{"files", json::array({
                                       File("\\Windows\\locked.htm", "Contacts"),
                                       File("\\Windows\\open.htm", "Contacts"),
                                       File("\\Windows\\shut\\inner.htm", "Contacts"),
                                       File("\\Windows\\z.htm", "Contacts"),
                                   })}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  ::chmod(device.Root().parent_path().c_str(), 0755);  // the child below may walk to the device
  // The name is still listed, but it does not contain the query, so only reading the page could
  // make it a hit.
  ASSERT_EQ(::chmod(device.HostPath("\\Windows\\locked.htm").c_str(), 0), 0);
  // Without rights the folder cannot be listed, so inner.htm is not reached although its own mode
  // is unchanged.
  ASSERT_EQ(::chmod(device.HostPath("\\Windows\\shut").c_str(), 0), 0);
  // The result comes back as a single string, so the paths are joined, each closed by a semicolon.
  const std::string hits = file_search_test::RunUnprivileged([] {
    std::string joined;
    for (const auto& hit : Search(Kind::Help, u"Contacts", 0, u"\\")) joined += hit + ";";
    return joined;
  });
  ::chmod(device.HostPath("\\Windows\\shut").c_str(), 0755);
  // z.htm sorts after both locked.htm and the shut folder, so finding it shows that the walk went
  // on past them.
  EXPECT_EQ(hits, "\\Windows\\open.htm;\\Windows\\z.htm;");
}

// Files and folders made and removed by someone else while the searches
// walk: the walk neither stops nor breaks, the files that stay are always
// found, and a hit is only ever a file that existed.
TEST(PageChurn, FilesVanishingDuringTheWalk) {
  GlobalsGuard globals;
  // The pages that stay sit on either side of \m in walk order, so they must be the first and last
  // hits whatever happens between them.
  TestDevice device(
      json{{"files", json::array({File("\\a\\stay.htm", "Contacts"), File("\\z\\stay.htm", "Contacts")})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // Written by this thread and read by the other, hence atomic.
  std::atomic<bool> done{false};
  std::thread churn([&] {
    const auto root = device.Fs() / "m";
    for (int round = 0; !done; ++round) {
      // With an error code remove_all reports failure instead of throwing; an exception leaving
      // the thread would end the program.
      std::error_code ec;
      // Each page holds the query, so one reached in time is a proper hit. Twenty of them stay far
      // below the 200-hit limit, which would otherwise cut off \z\stay.htm.
      for (int i = 0; i < 20; ++i)
        file_search_test::WriteHostFile(root / ("d" + std::to_string(i)) / "gone.htm", "Contacts");
      std::filesystem::remove_all(root, ec);
    }
  });
  const std::set<std::string> allowed = {"\\a\\stay.htm", "\\z\\stay.htm"};
  for (int round = 0; round < 200; ++round) {
    const auto hits = Search(Kind::Help, u"Contacts", 0, u"\\");
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits.front(), "\\a\\stay.htm");
    EXPECT_EQ(hits.back(), "\\z\\stay.htm");
    for (const auto& hit : hits) {
      if (!allowed.contains(hit)) {
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // path begins with \m\d.
        EXPECT_EQ(hit.rfind("\\m\\d", 0), 0u) << hit;
      }
    }
  }
  // Has to come before the join, or the thread would loop on and the join would not return.
  done = true;
  churn.join();
}

// Every search stops at 200 hits and leaves the rest of the tree alone.
TEST(FileSearchLimit, TwoHundredHitsEach) {
  GlobalsGuard globals;
  json files = json::array();
  for (const char* ending : {".htm", ".pwi"}) {
    // Five files over the limit for each ending, so a search that did not stop would give 205 hits
    // or more.
    for (int i = 0; i < 205; ++i) {
      char name[32];
      // Skipping the dot makes the ending the folder's name, as in \htm\hit007.htm. Three padded
      // digits make byte order the same as number order, so the 200th file is hit199.
      std::snprintf(name, sizeof name, "\\%s\\hit%03d%s", ending + 1, i, ending);
      files.push_back({{"path", name}});
    }
  }
  TestDevice device(json{{"files", files}});
  ASSERT_TRUE(device.Ok());
  // Search() does not cover this search, which also takes the options record. The record is shared
  // and a search may change it, so fileAll is set before each call; the guard above puts it back.
  const auto fileNames = [](const std::u16string& query) {
    TestOptions().fileAll = 1;
    const auto fileResults = std::make_unique<FileResults>();
    Query buffer(query);
    SearchFileNames(*fileResults, TestOptions(), /*matchCase=*/false, u"\\", buffer.units);
    return Paths(*fileResults);
  };
  // \htm sorts before \pwi, so the file name and all-items searches use up their 200 hits before
  // any .pwi file. The note search passes over \htm and ends in \pwi.
  struct Case {
    const char* why;
    std::function<std::vector<std::string>()> search;
    std::string last;
  } cases[] = {
      {"file names", [&] { return fileNames(u"hit"); }, "\\htm\\hit199.htm"},
      {"help pages", [] { return Search(Kind::Help, u"hit", 0, u"\\"); }, "\\htm\\hit199.htm"},
      {"notes", [] { return Search(Kind::Note, u"hit", 0, u"\\"); }, "\\pwi\\hit199.pwi"},
      {"all items", [] { return Search(Kind::AllItems, u"hit", 0, u"\\"); }, "\\htm\\hit199.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto hits = c.search();
    // Fatal, because back() must not be called on an empty list.
    ASSERT_EQ(hits.size(), 200u);
    EXPECT_EQ(hits.back(), c.last);
  }
}

}  // namespace

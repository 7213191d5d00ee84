/*
 * Runs the file search over small device trees and compares its hits, in order, as "path|label"
 * strings. A test sets the file flags in the shared options record, then searches, and a hit has
 * to pass the name test first and one of the chosen groups second. The search itself changes that
 * record, so the flags are set again before a search that depends on them. Other tests cover the
 * limits on hits and path length, names the device cannot show as they are, links and folders that
 * cannot be read.
 */
#include "search/files/file_name_search.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/edition.h"
#include "platform/file_system.h"
#include "tests/files/file_search_support.h"
#include "tests/support/test_device.h"

namespace {

namespace fs = std::filesystem;
using file_search_test::GlobalsGuard;
using file_search_test::Query;
using file_search_test::TestOptions;
using file_search_test::Text;
using file_search_test::WriteHostFile;
using nlohmann::json;
using testing_support::TestDevice;

// The file flags of the options record.
enum FileFlag : unsigned {
  // Each flag is a bit of its own, so a test can join several with "|".
  kWord = 1,
  kExcel = 2,
  kPowerPoint = 4,
  kPhoto = 8,
  kVideoMusic = 16,
  kAll = 32,
  kTyped = 64,
};

// Writes all seven flags and the typed ending, so nothing of an earlier setting or search remains
// in them. Without a second argument the typed ending becomes empty.
void SetFileOptions(unsigned flags, std::u16string_view typedExt = u"") {
  SearchOptions& o = TestOptions();
  o.fileWord = (flags & kWord) != 0;
  o.fileExcel = (flags & kExcel) != 0;
  o.filePowerPoint = (flags & kPowerPoint) != 0;
  o.filePhoto = (flags & kPhoto) != 0;
  o.fileVideoMusic = (flags & kVideoMusic) != 0;
  o.fileAll = (flags & kAll) != 0;
  o.fileTyped = (flags & kTyped) != 0;
  o.fileTypedExt.Assign(typedExt);
}

// Runs the search from the root into `results`; each hit as "path|label".
std::vector<std::string> SearchInto(FileResults& results, const std::u16string& query, int32_t caseSensitive,
                                    const char16_t* root = u"\\") {
  // The hits are read back from the table up to its count, in the order the search stored them.
  results.count = 0;
  Query buffer(query);
  SearchFileNames(results, TestOptions(), caseSensitive != 0, root, buffer.units);
  std::vector<std::string> hits;
  for (int32_t i = 0; i < results.count; ++i) {
    const FileResult& r = results.entries[i];
    hits.push_back(Text(r.path) + "|" + Text(r.typeLabel));
  }
  return hits;
}

// The same into a table of its own.
std::vector<std::string> Search(const std::u16string& query, int32_t caseSensitive, const char16_t* root = u"\\") {
  const auto results = std::make_unique<FileResults>();
  return SearchInto(*results, query, caseSensitive, root);
}

// Builds the device description for files that differ only in their paths; each holds the single
// byte "x".
json Files(std::initializer_list<const char*> paths) {
  json files = json::array();
  for (const char* path : paths) files.push_back({{"path", path}, {"text", "x"}});
  return {{"files", files}};
}

// The guard is a member of the base class, so it is constructed before a derived fixture's device
// and destroyed after it.
class FileNameSearch : public ::testing::Test {
 protected:
  GlobalsGuard globals_;
};

class FileGroups : public FileNameSearch {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  // BUDGET.DOC and Budget.doc are two files, which needs a host file system that tells case apart.
  // Upper-case letters sort before lower-case ones in byte order, and the expected lists below
  // follow that. Adding a name here can add hits to cases with short queries such as "e" or "t".
  TestDevice device_{Files({
      "\\Budget folder\\budget.psw",
      "\\Budget folder\\inner.doc",
      "\\My Documents\\BUDGET.DOC",
      "\\My Documents\\Budget.doc",
      "\\My Documents\\Notes.TXT",
      "\\My Documents\\Notes.doc",
      "\\My Documents\\Readme",
      "\\My Documents\\Report.DOC",
      "\\My Documents\\a.b.Txt",
      "\\My Documents\\clip.mpg",
      "\\My Documents\\deck.ppt",
      "\\My Documents\\film.mpeg",
      "\\My Documents\\mytxt",
      "\\My Documents\\photo.jpeg",
      "\\My Documents\\sheet.pxl",
      "\\My Documents\\snap.JPG",
      "\\My Documents\\song.wav",
  })};
};

// A file is a hit when its own name contains the query and a chosen group accepts its ending. With
// "bud", inner.doc is no hit although its folder is called "Budget folder". With Match Case on,
// "BUDGET" is in the name BUDGET.DOC, but ".DOC" is not the Word ending ".doc", so that list is
// empty.
TEST_F(FileGroups, NameThenGroupInWalkOrder) {
  const std::string docs = "\\My Documents\\";
  struct Case {
    const char* why;
    unsigned flags;
    // Compared with the end of the whole name, without a dot: "txt" accepts "mytxt", whose label
    // is then empty because the name has no extension.
    std::u16string typedExt;
    int32_t matchCase;
    std::u16string query;
    // In walk order, with path and name as the device spells them, even when the comparison was
    // folded.
    std::vector<std::string> hits;
  } cases[] = {
      {"Match Case off folds name and query; a folder's name is no hit",
       kWord,
       u"",
       0,
       u"bud",
       {"\\Budget folder\\budget.psw|Word", docs + "BUDGET.DOC|Word", docs + "Budget.doc|Word"}},
      {"Match Case on: the name test as typed", kWord, u"", 1, u"bud", {"\\Budget folder\\budget.psw|Word"}},
      {"Match Case on: the query as typed", kWord, u"", 1, u"Bud", {docs + "Budget.doc|Word"}},
      {"Match Case on: only lower-case endings count", kWord, u"", 1, u"BUDGET", {}},
      {"the name is kept as found", kWord, u"", 0, u"report", {docs + "Report.DOC|Word"}},
      {"Excel and Power Point",
       kExcel | kPowerPoint,
       u"",
       0,
       u"e",
       {docs + "deck.ppt|Power Point", docs + "sheet.pxl|Excel"}},
      {"Photo and Video/Music; .jpeg and .mpg belong to no group",
       kPhoto | kVideoMusic,
       u"",
       0,
       u".",
       {docs + "film.mpeg|Video", docs + "snap.JPG|Photo", docs + "song.wav|Music"}},
      {"Photo with Match Case on: .JPG is not .jpg", kPhoto, u"", 1, u".", {}},
      {"All Files: no dot, no extension", kAll, u"", 0, u"read", {docs + "Readme|"}},
      {"All Files: the last extension, case kept", kAll, u"", 0, u"a.b", {docs + "a.b.Txt|Txt"}},
      {"All Files clears Word before any file is tested",
       kWord | kAll,
       u"",
       0,
       u"notes",
       {docs + "Notes.TXT|TXT", docs + "Notes.doc|doc"}},
      {"a typed ending is a plain ending, folded with Match Case off",
       kTyped,
       u"txt",
       0,
       u"t",
       {docs + "Notes.TXT|TXT", docs + "a.b.Txt|Txt", docs + "mytxt|"}},
      {"a typed ending with Match Case on", kTyped, u"txt", 1, u"t", {docs + "mytxt|"}},
      {"an empty typed ending matches nothing", kTyped, u"", 0, u"t", {}},
      {"the first group that accepts gives the label", kWord | kTyped, u"doc", 0, u"notes", {docs + "Notes.doc|Word"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Needed in every round: the search before may have cleared flags or upper-cased the typed
    // ending.
    SetFileOptions(c.flags, c.typedExt);
    const auto fileResults = std::make_unique<FileResults>();
    // The table is kept here, rather than using Search, because the loop below also reads the name
    // field of each entry.
    EXPECT_EQ(SearchInto(*fileResults, c.query, c.matchCase), c.hits);
    // Each entry's name is the listed name, the end of its path.
    for (int32_t i = 0; i < fileResults->count; ++i) {
      const std::string path = Text(fileResults->entries[i].path);
      EXPECT_EQ(Text(fileResults->entries[i].name), path.substr(path.rfind('\\') + 1));
    }
  }
}

// Callers see these changes after a search, so they belong to its behaviour. The query "zzz"
// matches no name, yet All Files has already cleared the other six flags: that happens before any
// name is tested.
TEST_F(FileGroups, SearchChangesTheOptionsRecord) {
  SetFileOptions(kWord | kExcel | kPowerPoint | kPhoto | kVideoMusic | kAll | kTyped, u"txt");
  Search(u"zzz", 0);
  const SearchOptions& o = TestOptions();
  EXPECT_EQ(std::vector<int32_t>(
                {o.fileWord, o.fileExcel, o.filePowerPoint, o.filePhoto, o.fileVideoMusic, o.fileAll, o.fileTyped}),
            std::vector<int32_t>({0, 0, 0, 0, 0, 1, 0}));

  // With Match Case off the typed ending is left upper-cased, by the first
  // file that reaches it; with it on it stays as typed.
  SetFileOptions(kTyped, u"txt");
  Search(u"t", 1);
  EXPECT_EQ(Text(TestOptions().fileTypedExt), "txt");
  Search(u"zzz", 0);  // no name matches, so no file reaches the group
  EXPECT_EQ(Text(TestOptions().fileTypedExt), "txt");
  // Names such as Notes.TXT now pass the name test and reach the typed group, where the stored
  // ending itself is folded.
  Search(u"t", 0);
  EXPECT_EQ(Text(TestOptions().fileTypedExt), "TXT");
}

// Both spellings of the root give the same paths, with a single backslash before the name. A root
// that does not exist gives an empty list, not an error.
TEST_F(FileGroups, RootWithoutTrailingBackslashAndMissingRoot) {
  SetFileOptions(kWord);
  const std::vector<std::string> inFolder = {"\\Budget folder\\budget.psw|Word"};
  EXPECT_EQ(Search(u"bud", 0, u"\\Budget folder"), inFolder);
  EXPECT_EQ(Search(u"bud", 0, u"\\Budget folder\\"), inFolder);
  EXPECT_EQ(Search(u"bud", 0, u"\\No such folder"), std::vector<std::string>{});
}

// A record loaded from a damaged file may hold the typed ending without a
// terminator: it is read, and upper-cased, within its first 9 units.
TEST_F(FileNameSearch, UnterminatedTypedEndingStaysInItsField) {
  // Only a 9-unit ending matches the first; only a longer one the second.
  const std::string nine = "\\file" + std::string(9, 'x');
  TestDevice device(Files({nine.c_str(), (nine + "y").c_str()}));
  ASSERT_TRUE(device.Ok());
  // Sets the flag and an empty ending; the units are then written directly, since Assign would put
  // a terminator among them.
  SetFileOptions(kTyped);
  for (auto& unit : TestOptions().fileTypedExt.units) unit = u'x';
  // The tenth unit differs from the rest to show where reading ends. Nine units accept only the
  // first file; if the "y" were read too, the ending would be nine x and a y and accept only the
  // second.
  TestOptions().fileTypedExt.units[9] = u'y';
  // The bytes after the field: "yy" if read as text.
  auto* after = reinterpret_cast<unsigned char*>(&TestOptions().fileTypedExt + 1);
  const unsigned char yy[4] = {'y', 0, 'y', 0};
  std::memcpy(after, yy, sizeof yy);
  EXPECT_EQ(Search(u"file", 0), std::vector<std::string>{nine + "|"});
  // Nine units are folded and the tenth keeps its lower-case "y", so writing stops where reading
  // does.
  EXPECT_EQ(std::u16string_view(TestOptions().fileTypedExt.units, 10), u"XXXXXXXXXy");
  EXPECT_EQ(std::memcmp(after, yy, sizeof yy), 0);
}

// The tree has 450 matching files, 150 in each of three folders, so the limit falls inside the
// second: 150 hits from "a" and 50 from "b".
TEST_F(FileNameSearch, StopsAtTwoHundredHits) {
  json files = json::array();
  for (const char* folder : {"\\a\\", "\\b\\", "\\c\\"}) {
    for (int i = 0; i < 150; ++i) {
      char name[16];
      // Three digits with leading zeros make byte order the same as number order, so the expected
      // positions can be worked out from the number.
      std::snprintf(name, sizeof name, "f%03d.doc", i);
      files.push_back({{"path", std::string(folder) + name}});
    }
  }
  TestDevice device(json{{"files", files}});
  ASSERT_TRUE(device.Ok());
  SetFileOptions(kWord);
  const auto hits = Search(u"f", 0);
  // An ASSERT, because the lines below index into the hits.
  ASSERT_EQ(hits.size(), 200u);
  EXPECT_EQ(hits[149], "\\a\\f149.doc|Word");
  EXPECT_EQ(hits[199], "\\b\\f049.doc|Word");  // the 201st hit and the rest of the tree are left out
}

// "\" + 200 units + "\" + 55 units is a folder path of 257 units: entered.
// With 56 units it has 258: not entered.
TEST_F(FileNameSearch, DeepFoldersFollowThe258UnitRule) {
  const std::string a(200, 'a');
  const std::string entered = "\\" + a + "\\" + std::string(55, 'b');
  const std::string skipped = "\\" + a + "\\" + std::string(56, 'c');
  // The query "x" is in all three names, so whatever is absent from the result was left out for
  // the length of its path.
  TestDevice device(Files({(entered + "\\x").c_str(), (entered + "\\xy").c_str(), (skipped + "\\x").c_str()}));
  ASSERT_TRUE(device.Ok());
  SetFileOptions(kAll);
  // "x" makes a path of 259 units, the most the path field holds; "xy"
  // would need 260 and is not listed rather than cut.
  EXPECT_EQ(Search(u"x", 0), std::vector<std::string>{entered + "\\x|"});
}

// A host byte that cannot be shown is listed as the unit 0xF700 plus the byte: the backslash 0x5C
// becomes U+F75C and the stray 0xFF becomes U+F7FF. Opening each file by its listed path proves
// that the mapping also works backwards.
TEST_F(FileNameSearch, OddNamesAreListedAndOpenByTheirListedPath) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  const std::string longName = std::string(120, 'L') + ".doc";
  WriteHostFile(device.Fs() / "odd" / "bad\xff.doc", "not UTF-8");
  WriteHostFile(device.Fs() / "odd" / "a\\b.doc", "backslash");
  WriteHostFile(device.Fs() / "odd" / longName, "long");
  SetFileOptions(kWord);
  const auto fileResults = std::make_unique<FileResults>();
  ASSERT_EQ(SearchInto(*fileResults, u".doc", 0).size(), 3u);
  // "L" sorts before "a" and "a" before "b", so the long name comes first. The contents below
  // follow the same order.
  const std::u16string names[] = {AsciiToUtf16(longName), u"a\uF75Cb.doc", u"bad\uF7FF.doc"};  // host byte order
  const std::string contents[] = {"long", "backslash", "not UTF-8"};
  for (int i = 0; i < 3; ++i) {
    const FileResult& r = fileResults->entries[i];
    EXPECT_EQ(r.path.View(), u"\\odd\\" + names[i]);
    // Only the name field is cut. The path checked above keeps the full name, and it is the path
    // that opens the file.
    EXPECT_EQ(r.name.View(), std::u16string_view(names[i]).substr(0, Edition::fileNameWidth - 1));  // cut to fit
    platform::File file = platform::File::Create(r.path.CStr(), platform::FileAccess::Read, platform::kFileShareRead,
                                                 platform::FileCreation::OpenExisting);
    ASSERT_TRUE(file.IsOpen()) << i;
    std::string text(32, '\0');
    // A failed read counts as zero bytes, so it shows up as a difference in the text below.
    text.resize(file.Read(std::as_writable_bytes(std::span(text))).value_or(0));
    EXPECT_EQ(text, contents[i]);
  }
}

// The name test reads a name as the device lists it: a name the host spells
// with bytes the device cannot show is found by the units the device shows
// in their place, and by nothing else, Match Case on and off.
TEST_F(FileNameSearch, NamesAreTestedAsTheDeviceListsThem) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  // The fourth name is the UTF-8 form of U+F700, a character from the escape range itself. It is
  // listed as its three bytes 0xEF, 0x9C and 0x80, each escaped, so it cannot be mistaken for an
  // escaped byte.
  const char* hostNames[] = {"a\\b.doc", "bad\xff.doc", "caf\xc3\xa9.doc", "\xef\x9c\x80.doc", "\xf0\x9f\x98\x80.doc"};
  // Runs parallel to the host names, index by index; the hits of the cases below refer to both.
  const char16_t* deviceNames[] = {u"a\uF75Cb.doc", u"bad\uF7FF.doc", u"caf\u00e9.doc", u"\uF7EF\uF79C\uF780.doc",
                                   u"\U0001F600.doc"};  // host byte order
  for (const char* name : hostNames) WriteHostFile(device.Fs() / "odd" / name, "x");
  SetFileOptions(kWord);
  struct NameCase {
    std::u16string query;
    int32_t matchCase;
    std::vector<int> hits;  // indices into the names above
    const char* why;
  };
  // The test goes unit by unit, not by character: U+1F600 is listed as the pair 0xD83D 0xDE00, and
  // the low half alone finds it.
  const NameCase cases[] = {
      {u"\uF75C", 0, {0}, "a backslash the device cannot show, by its escape unit"},
      {u"\\", 0, {}, "and not as a backslash"},
      {u"D\uF7FF.DOC", 0, {1}, "a byte that is not UTF-8, folded around"},
      {u"\uFFFD", 0, {}, "is no replacement character"},
      {u"CAF\u00c9", 0, {2}, "a letter beyond ASCII folds"},
      {u"CAF\u00c9", 1, {}, "but not with Match Case"},
      {u"caf\u00e9", 1, {2}, "found as listed with Match Case"},
      {u"\uF79C\uF780.", 0, {3}, "a character of the escape range, by its bytes"},
      {u"\uF700", 0, {}, "and not by itself"},
      {u"\U0001F600.", 0, {4}, "beyond the basic plane"},
      {u"\xDE00.doc", 1, {4}, "the low unit of the pair alone"},
      {u".DOC", 0, {0, 1, 2, 3, 4}, "every name folded"},
      {u".DOC", 1, {}, "none with Match Case"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected;
    // Indices have to be given in ascending order, because the expected list is built in that
    // order and compared with the walk's.
    for (int i : c.hits) expected.push_back(Utf16ToUtf8(u"\\odd\\" + std::u16string(deviceNames[i])) + "|Word");
    EXPECT_EQ(Search(c.query, c.matchCase), expected) << c.why;
  }
}

// Links are files: listed by name, never walked into, so a loop ends.
TEST_F(FileNameSearch, LinksAreNotFollowed) {
  // Two links lead back into the tree, "." to their own folder and ".." to the one above, and
  // docs.lnk points to a folder with a file in it.
  TestDevice device(json{{"files", json::array({
                                       {{"path", "\\loop\\self.lnk"}, {"link", "."}},
                                       {{"path", "\\loop\\up.lnk"}, {"link", ".."}},
                                       {{"path", "\\docs.lnk"}, {"link", "real"}},
                                       {{"path", "\\real\\inside.doc"}},
                                   })}});
  ASSERT_TRUE(device.Ok());
  SetFileOptions(kAll);
  EXPECT_EQ(Search(u".lnk", 0),
            (std::vector<std::string>{"\\docs.lnk|lnk", "\\loop\\self.lnk|lnk", "\\loop\\up.lnk|lnk"}));
  // One hit only: entering docs.lnk would list inside.doc a second time, under that path.
  EXPECT_EQ(Search(u"inside", 0), std::vector<std::string>{"\\real\\inside.doc|doc"});
}

TEST_F(FileNameSearch, FolderThatCannotBeListedIsSkipped) {
  TestDevice device(Files({"\\locked\\secret.doc", "\\open\\public.doc"}));
  ASSERT_TRUE(device.Ok());
  ::chmod(device.Root().parent_path().c_str(), 0755);  // the child below may walk to the device
  // Mode 0 takes away the right to list the folder, though not from root, hence the unprivileged
  // run below.
  ASSERT_EQ(::chmod((device.Fs() / "locked").c_str(), 0), 0);
  SetFileOptions(kWord);
  // The hits come back as one string, each followed by ";", since the search runs in another
  // process and its vector stays there.
  const std::string hits = file_search_test::RunUnprivileged([] {
    std::string joined;
    for (const auto& hit : Search(u".doc", 0)) joined += hit + ";";
    return joined;
  });
  ::chmod((device.Fs() / "locked").c_str(), 0755);
  EXPECT_EQ(hits, "\\open\\public.doc|Word;");
}

}  // namespace

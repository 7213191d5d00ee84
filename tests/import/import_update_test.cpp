// A second import of edited exports: what an earlier import brought in is
// rewritten in place, what came from elsewhere is never touched.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/import/import_run.h"

namespace {

namespace fs = std::filesystem;
using import_tests::QueryStore;
using import_tests::RunDeviceTool;
using import_tests::Search;

// A fixture contact and appointment that no import brought in, with the
// names and summary the imported items below carry too.
constexpr const char* kFixture = R"({"contacts": [{"FirstName": "Ann", "LastName": "Smith", "Email1Address": "fixture@example.com"}],
  "appointments": [{"Subject": "Lunch", "Start": "2008-03-05T12:00", "End": "2008-03-05T13:00", "Location": "Fixture Hall"}]})";

// `name` is "Last;First", the first two of the five parts of N; the three semicolons added here
// leave the others empty. "Berg;Bo" is thus LastName Berg and FirstName Bo. With an empty `uid`
// the UID line is missing, and a later import can find the card only by its name.
std::string Card(const std::string& uid, const std::string& name, const std::string& mail) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + (uid.empty() ? "" : "UID:" + uid + "\r\n") + "N:" + name +
         ";;;\r\nEMAIL:" + mail + "\r\nEND:VCARD\r\n";
}

// The times are fixed to those of the fixture's lunch, so an Event named "Lunch" without a UID
// agrees with it in both summary and start.
std::string Event(const std::string& uid, const std::string& summary, const std::string& location) {
  return "BEGIN:VEVENT\r\n" + (uid.empty() ? "" : "UID:" + uid + "\r\n") +
         "DTSTART:20080305T120000\r\nDTEND:20080305T130000\r\nSUMMARY:" + summary + "\r\nLOCATION:" + location +
         "\r\nEND:VEVENT\r\n";
}

// Takes any number of Event texts joined together; they must already end in "\r\n", as Event's do.
std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// One mbox entry, beginning with the "From " line that separates messages and ending with a blank
// line, so entries can simply be joined. An empty `id` leaves out the Message-ID.
std::string Message(const std::string& id, const std::string& subject) {
  return "From ann@example.com Wed Mar  5 14:30:12 2008\n" + (id.empty() ? "" : "Message-ID: <" + id + ">\n") +
         "Date: Wed, 05 Mar 2008 14:30:12 +0000\nFrom: ann@example.com\nTo: bob@example.com\nSubject: " + subject +
         "\n\nSee you.\n\n";
}

// Each test starts from its own device, which holds the fixture's contact and appointment as the
// first rows of their tables.
class SecondImport : public ::testing::Test {
 protected:
  void SetUp() override { device_ = import_tests::MakeDevice(temp_, kFixture); }

  // Writes `text` to a file of the test's folder and imports it as `format`.
  import_tests::Outcome Import(const std::string& format, const std::string& name, const std::string& text) {
    // The tests give first and edited versions different file names, so an item has to be
    // recognised by what it contains and not by its file.
    const fs::path file = temp_.Path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return RunDeviceTool({"import", device_.string(), format, file.string()});
  }

  // The complete output of an import of one file, since the callers compare it for equality.
  std::string Counts(const std::string& name, const std::string& counts) {
    return (temp_.Path() / name).string() + ": " + counts + "\n";
  }

  testing_support::TempDir temp_;
  fs::path device_;
};

TEST_F(SecondImport, RewritesWhatChangedAndNothingElse) {
  const std::string first = Card("u-1", "Berg;Bo", "bo@old.example") + Card("", "Dahl;Cy", "cy@old.example") +
                            Card("u-3", "Eck;Di", "di@example.com");
  ASSERT_EQ(Import("vcard", "first.vcf", first).out, Counts("first.vcf", "3 added, 0 updated, 0 unchanged, 0 skipped"));
  // Remembers the four rows before the edit, the fixture's one and the three imported, to show
  // later that they were not deleted and added anew.
  const std::string ids = QueryStore(device_, "SELECT id FROM pim_contacts ORDER BY id");

  // Bo by his UID, Cy (no UID) by her name; Di as she was; Ann Smith (no
  // UID) is new: the fixture's Ann Smith came from no import.
  const std::string edited = Card("u-1", "Berg;Bo", "bo@new.example") + Card("", "Dahl;Cy", "cy@new.example") +
                             Card("u-3", "Eck;Di", "di@example.com") + Card("", "Smith;Ann", "ann@import.example");
  const auto again = Import("vcard", "edited.vcf", edited);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, Counts("edited.vcf", "1 added, 2 updated, 1 unchanged, 0 skipped"));
  // The order by id tells the two Anns apart: the fixture's is first with her own address, the
  // imported one last in a new row.
  EXPECT_EQ(QueryStore(device_, "SELECT FirstName, Email1Address FROM pim_contacts ORDER BY id"),
            "Ann|fixture@example.com\nBo|bo@new.example\nCy|cy@new.example\nDi|di@example.com\n"
            "Ann|ann@import.example\n");
  // Limited to the first four ids because the second import has added a fifth row.
  EXPECT_EQ(QueryStore(device_, "SELECT id FROM pim_contacts WHERE id IN (1, 2, 3, 4) ORDER BY id"), ids)
      << "rewritten in place: the same rows, in the same order";
  // The search must not find the replaced addresses either, so the update has to reach whatever
  // the search reads.
  EXPECT_EQ(Search(device_, "Contact", "old.example").out, "");
  // An update also has to renew what the import remembers of an item; otherwise the same file
  // would be reported as updated each time.
  EXPECT_EQ(Import("vcard", "edited.vcf", edited).out,
            Counts("edited.vcf", "0 added, 0 updated, 4 unchanged, 0 skipped"));
}

TEST_F(SecondImport, UpdatesGoWithTheTransaction) {
  ASSERT_EQ(Import("vcard", "first.vcf", Card("u-1", "Berg;Bo", "bo@old.example")).exitCode, 0);
  // Taken after the first import, so it holds Bo with his old address, the state that both failed
  // runs have to leave behind.
  const std::string before = import_tests::DumpStore(device_);
  const fs::path edited = temp_.Path() / "edited.vcf";
  std::ofstream(edited, std::ios::binary) << Card("u-1", "Berg;Bo", "bo@new.example");
  // The second file cannot be read: the update of the first goes too.
  const auto failed =
      RunDeviceTool({"import", device_.string(), "vcard", edited.string(), (temp_.Path() / "missing.vcf").string()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(import_tests::DumpStore(device_), before);
  // Interrupted after the update: the same.
  const auto interrupted = RunDeviceTool({"import", device_.string(), "vcard", edited.string(), edited.string()},
                                         {"FINDER_DEVICE_TEST_RAISE=INT:2"});
  EXPECT_EQ(interrupted.exitCode, 1) << interrupted.err;
  EXPECT_EQ(import_tests::DumpStore(device_), before);
}

TEST_F(SecondImport, ANameSeveralCardsCarryFindsNone) {
  // Two people of one name without UID: an edit of either cannot be told
  // from a third person, so it is added and neither is rewritten.
  const std::string two = Card("", "Fox;Ed", "ed1@example.com") + Card("", "Fox;Ed", "ed2@example.com");
  ASSERT_EQ(Import("vcard", "two.vcf", two).out, Counts("two.vcf", "2 added, 0 updated, 0 unchanged, 0 skipped"))
      << "the second card of the same name in one file is not taken for the first";
  // Identical cards are still recognised one by one, although their shared name is of no use for
  // finding them.
  EXPECT_EQ(Import("vcard", "two.vcf", two).out, Counts("two.vcf", "0 added, 0 updated, 2 unchanged, 0 skipped"));
  // The address differs from both stored cards and the name fits two of them, so this counts as a
  // third person.
  EXPECT_EQ(Import("vcard", "one.vcf", Card("", "Fox;Ed", "ed3@example.com")).out,
            Counts("one.vcf", "1 added, 0 updated, 0 unchanged, 0 skipped"));
  EXPECT_EQ(QueryStore(device_, "SELECT Email1Address FROM pim_contacts WHERE LastName = 'Fox' ORDER BY id"),
            "ed1@example.com\ned2@example.com\ned3@example.com\n");
}

TEST_F(SecondImport, EventsByUidOrBySummaryAndStart) {
  ASSERT_EQ(Import("ical", "first.ics", Calendar(Event("e-1", "Review", "Room 1") + Event("", "Lunch", "Cafe"))).out,
            Counts("first.ics", "2 added, 0 updated, 0 unchanged, 0 skipped"));
  // Only the locations differ from the first file. Review is found by its UID, and Lunch, which
  // has none, by its summary and start.
  const auto again =
      Import("ical", "edited.ics", Calendar(Event("e-1", "Review", "Room 2") + Event("", "Lunch", "Canteen")));
  EXPECT_EQ(again.out, Counts("edited.ics", "0 added, 2 updated, 0 unchanged, 0 skipped")) << again.err;
  EXPECT_EQ(QueryStore(device_, "SELECT Subject, Location FROM pim_appointments ORDER BY id"),
            "Lunch|Fixture Hall\nReview|Room 2\nLunch|Canteen\n")
      << "the fixture's lunch at the same time is left alone";
}

TEST_F(SecondImport, MailByMessageId) {
  ASSERT_EQ(Import("mbox", "first.mbox", Message("m-1@example.com", "Old subject") + Message("", "No id")).out,
            Counts("first.mbox", "2 added, 0 updated, 0 unchanged, 0 skipped"));
  // The message without an id is the same text as before and so unchanged; the other is found by
  // its Message-ID in spite of the new subject.
  const auto again =
      Import("mbox", "edited.mbox", Message("m-1@example.com", "New subject") + Message("", "No id"));
  EXPECT_EQ(again.out, Counts("edited.mbox", "0 added, 1 updated, 1 unchanged, 0 skipped")) << again.err;
  EXPECT_EQ(QueryStore(device_, "SELECT id, subject FROM msg_messages ORDER BY id"), "1|New subject\n2|No id\n");
  // A rewrite has to replace the recipients of a message. Adding them again would list bob twice
  // for message 1.
  EXPECT_EQ(QueryStore(device_, "SELECT message_id, address FROM msg_recipients ORDER BY message_id"),
            "1|bob@example.com\n2|bob@example.com\n")
      << "the rewritten message has its recipients once";
}

TEST_F(SecondImport, KeysOfAnOlderDeviceAreFoundAndLeftAlone) {
  ASSERT_EQ(Import("vcard", "first.vcf", Card("u-1", "Berg;Bo", "bo@old.example")).exitCode, 0);
  // The table as devices made before rows were kept with their keys have it.
  sqlite3* db = nullptr;
  // The test changes the store directly, so no run of the tool may be under way meanwhile.
  ASSERT_EQ(sqlite3_open((device_ / "store.db").c_str(), &db), SQLITE_OK);
  // Builds the table anew with only scope and key and copies the old pairs back, so Bo's key is
  // still known but nothing links it to his row any more.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE old_keys AS SELECT scope, key FROM import_keys; DROP TABLE import_keys; "
                         "CREATE TABLE import_keys (scope TEXT NOT NULL, key TEXT NOT NULL, PRIMARY KEY (scope, key)) "
                         "WITHOUT ROWID; INSERT INTO import_keys SELECT * FROM old_keys; DROP TABLE old_keys",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the tool runs, so that this connection cannot stand in its way.
  sqlite3_close(db);
  const auto again =
      Import("vcard", "edited.vcf", Card("u-1", "Berg;Bo", "bo@new.example") + Card("u-2", "Cole;Al", "al@example.com"));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  // Bo's key is found, but without a link to a row there is nothing to rewrite: he counts as
  // unchanged and keeps his old address. Al is new and added as usual.
  EXPECT_EQ(again.out, Counts("edited.vcf", "1 added, 0 updated, 1 unchanged, 0 skipped"));
  EXPECT_EQ(QueryStore(device_, "SELECT FirstName, Email1Address FROM pim_contacts ORDER BY id"),
            "Ann|fixture@example.com\nBo|bo@old.example\nAl|al@example.com\n");
  // Al came in after the table had been brought up to date, so his key leads to his row.
  EXPECT_EQ(Import("vcard", "edited.vcf", Card("u-2", "Cole;Al", "al@new.example")).out,
            Counts("edited.vcf", "0 added, 1 updated, 0 unchanged, 0 skipped"))
      << "an item the extended table keeps is updated";
}

}  // namespace

// Samples shaped like real exports, imported by finder-device and then found
// by the command-line search of this edition.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/edition.h"
#include "tests/import/import_run.h"

namespace {

using import_tests::DumpStore;
using import_tests::Outcome;
using import_tests::RunDeviceTool;
using import_tests::Sample;
using import_tests::Search;

// The time zone decides the expected appointment rows: 9:00 Eastern on 5 March 2008 (UTC-5) is
// 14:00 UTC and so 15:00 in Berlin (UTC+1). With another zone here the rows of
// FoundWithTheTextsAPersonExpects no longer match.
constexpr const char* kFixture = R"({"timeZone": "Europe/Berlin", "phone": true})";

// The samples of every format in one device: the mbox into the default
// "Mail" store, the same message in a Maildir into a store of its own.
std::vector<std::string> ImportEverything(const std::string& device, const std::string& fixture) {
  // Each "--import" opens a group: the format, then its options, then its files. The order of the
  // groups is the order of the lines CountsEachFile compares, so moving one here means moving its
  // line there.
  return {"create", device,
          "--import", "vcard", Sample("contacts-3.0.vcf"), Sample("contacts-2.1.vcf"),
          "--import", "ical", Sample("calendar.ics"),
          "--import", "mbox", Sample("mail.mbox"),
          "--import", "maildir", "--store", "Work", Sample("Maildir"),
          "--import", "sms-xml", Sample("sms.xml"), Sample("calls.xml"),
          "--from", fixture};
}

// "import DEVICE" followed by `arguments`.
std::vector<std::string> ImportInto(const std::filesystem::path& device, std::vector<std::string> arguments) {
  // The list is taken by value, so the caller's own stays as it was. {"vcard", "a.vcf"} becomes
  // {"import", DEVICE, "vcard", "a.vcf"}; the format has to follow the device directly.
  arguments.insert(arguments.begin(), {"import", device.string()});
  return arguments;
}

// GoogleTest builds a new object of this class for each test, so each one gets a freshly created
// device and may import into it without disturbing the others.
class ImportedDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(temp_.Path() / "fixture.json") << kFixture;
    device_ = temp_.Path() / "device";
    made_ = RunDeviceTool(ImportEverything(device_.string(), (temp_.Path() / "fixture.json").string()));
    // A fatal failure in SetUp keeps the test body from running, so no test searches a device that
    // was not made.
    ASSERT_EQ(made_.exitCode, 0) << made_.err;
  }

  // Holds both fixture.json and the device, so it has to live as long as the paths below are used.
  testing_support::TempDir temp_;
  std::filesystem::path device_;
  // The result of the creating run, kept because CountsEachFile checks its two outputs.
  Outcome made_;
};

TEST_F(ImportedDevice, CountsEachFile) {
  const std::string dir = IMPORT_SAMPLES_DIR;
  // The whole output is compared, so the order of the files, the wording and the line ends count
  // too. All three Maildir messages are added although one of them had just come in with the mbox:
  // they go to the store "Work", and the copy in "Mail" does not count as the same item.
  EXPECT_EQ(made_.out, dir + "/contacts-3.0.vcf: 2 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           dir + "/contacts-2.1.vcf: 1 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           // Three events (the moved occurrence belongs to its series) and two tasks.
                           dir + "/calendar.ics: 5 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           dir + "/mail.mbox: 2 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           dir + "/Maildir: 3 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           dir + "/sms.xml: 4 added, 0 updated, 0 unchanged, 0 skipped\n" +
                           dir + "/calls.xml: 3 added, 0 updated, 0 unchanged, 0 skipped\n");
  // Only one of the three Maildir messages lies outside the standard folders, hence the singular
  // wording. The warning goes to the error output and leaves the exit code at 0, as SetUp has
  // checked.
  EXPECT_EQ(made_.err, dir + "/Maildir: 1 message went to Inbox\\Archive\\2007, a folder the searches do not read "
                             "(they read only Inbox, Outbox, Drafts, Sent Items and Deleted Items)\n");
}

TEST_F(ImportedDevice, FoundWithTheTextsAPersonExpects) {
  // Has to come before the searches, as cases such as "Protokoll" look for words of the message
  // text that do not occur in the subject shown.
  import_tests::SearchMessageContents(device_);
  // `rows` is the complete expected output, one line for each hit, and empty where nothing may be
  // found. `phoneKind` marks the cases that depend on the edition, and `why` is printed when a
  // case fails.
  struct Case {
    const char* kind;
    const char* query;
    std::string rows;
    bool phoneKind;
    const char* why;
  };
  // A row is the title, a tab and the details. Empty details keep their separators: Lee has
  // company, phone and mail with two spaces between them, while Okafor has only mail, which leaves
  // four spaces in front of it. A sent SMS has no sender, so its row begins with the tab. Times
  // are not padded (11:5:0), and a call's end is its start plus its duration: 2:59:50 and 125
  // seconds give 3:1:55.
  const Case cases[] = {
      {"Contact", "Lee", "Ann Lee\tExample Widgets Inc.  +1 (555) 010-2000  ann.lee@example.com\n", false,
       "a vCard 3.0 card with folded lines and typed numbers"},
      {"Contact", "Müller", "Jürgen Müller\t    juergen.mueller@example.de\n", false,
       "a quoted-printable ISO-8859-1 name of a 2.1 card"},
      {"Contact", "Okafor", "Chidi Okafor\t    chidi@example.net\n", false, "the second card of a file"},
      {"Appointment", "Budget",
       "Budget review with the Boston\tConference Room 3B  3/5/2008 15:00  to  3/5/2008  16:30  Business, Finance\n",
       false, "9:00 in the file's Eastern zone is 15:00 on a device in Berlin"},
      {"Appointment", "parade", "St. Patrick's Day parade\t  3/17/2008 0:00  to  3/18/2008  0:00  \n", false,
       "an all-day event keeps its day"},
      {"Appointment", "standup", "Weekly standup\t  3/3/2008 9:00  to  3/3/2008  9:15  \n", false,
       "a recurring event is one item, at its first occurrence"},
      {"Tasks", "tax", "File the tax return\tTask  StartDate:3/1/2008  DueDate:4/15/2008\n", false,
       "a task with start and due dates"},
      {"Email", "minutes",
       "Planning meeting – minutes\tfrom juergen.mueller@example.de\n"
       "Planning meeting – minutes\tfrom juergen.mueller@example.de\n",
       false, "the mbox message and the same in the Maildir, subject from a UTF-8 encoded word"},
      {"Email", "Protokoll", "Planning meeting – minutes\tfrom juergen.mueller@example.de\n"
                         "Planning meeting – minutes\tfrom juergen.mueller@example.de\n",
       false, "the message's text: its plain-text part"},
      {"Email", "seeds", "Your weekly digest\tfrom news@example.org\nYour weekly digest\tfrom news@example.org\n", false,
       "an HTML-only message's body is its text"},
      {"Email", "Holiday", "", false, "a Maildir++ subfolder is not one of the searched standard folders"},
      {"SMS", "Ann", "Ann Lee\t+15551234567  3/5/2008  11:0:0\n", true, "a received message by its sender"},
      {"SMS", "tickets", "\t  3/5/2008  11:5:0\n", true, "a sent message by its text: it has no sender"},
      {"SMS", "lake", "Chidi Okafor\t+15559876543  3/7/2008  15:26:40\n", true, "the text part of a multimedia message"},
      {"Phone Call", "Ann", "Ann Lee\t+15551234567  5/4 2:59:50 to 5/4 3:1:55  \n", true,
       "an incoming call, its duration giving the end"},
      {"Phone Call", "5550100", "\t5550100  5/4 11:0:0 to 5/4 11:0:0  \n", true, "a missed call without a name"},
      {"Phone Call", "London", "London Office\t+442079460958  5/4 12:0:0 to 5/4 12:1:0  \n", true, "an outgoing call"},
  };
  for (const auto& c : cases) {
    // SMS and Phone Call can be searched only in editions that have these kinds; the skip lets one
    // table serve them all.
    if (c.phoneKind && !Edition::hasPhoneKinds) continue;
    const Outcome found = Search(device_, c.kind, c.query);
    // A search without hits succeeds too: the "Holiday" case expects exit code 0 together with no
    // rows.
    EXPECT_EQ(found.exitCode, 0) << c.why << ": " << found.err;
    // Equality rather than a substring, so a surplus hit or a doubled item fails the case as well.
    EXPECT_EQ(found.out, c.rows) << c.why;
  }
}

TEST_F(ImportedDevice, ASecondImportAddsNothing) {
  // Taken after the first import and compared again after the last run below, so a run that
  // reports "unchanged" but still writes to the store is noticed.
  const std::string before = DumpStore(device_);
  const Outcome again =
      RunDeviceTool(ImportInto(device_, {"vcard", Sample("contacts-3.0.vcf"), Sample("contacts-2.1.vcf")}));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  const std::string dir = IMPORT_SAMPLES_DIR;
  // The 2 and 1 that CountsEachFile saw as added now have to appear as unchanged.
  EXPECT_EQ(again.out, dir + "/contacts-3.0.vcf: 0 added, 0 updated, 2 unchanged, 0 skipped\n" + dir +
                           "/contacts-2.1.vcf: 0 added, 0 updated, 1 unchanged, 0 skipped\n");
  // `counts` is only the part of the line from the file name up to the unchanged count; the
  // directory before it and the skipped count after it are left out, so it is looked for as a
  // substring.
  struct Case {
    std::vector<std::string> arguments;
    std::string counts;
  };
  // The imports of SetUp again, one format for each run. The Maildir and eml cases must name the
  // store "Work" once more, since the first import counted the same message in "Mail" as a
  // different item. The run with both XML files checks only the line of sms.xml; the one after it
  // checks calls.xml.
  const Case cases[] = {
      {{"ical", Sample("calendar.ics")}, "calendar.ics: 0 added, 0 updated, 5 unchanged"},
      {{"mbox", Sample("mail.mbox")}, "mail.mbox: 0 added, 0 updated, 2 unchanged"},
      {{"maildir", "--store", "Work", Sample("Maildir")}, "Maildir: 0 added, 0 updated, 3 unchanged"},
      {{"sms-xml", Sample("sms.xml"), Sample("calls.xml")}, "sms.xml: 0 added, 0 updated, 4 unchanged"},
      {{"sms-xml", Sample("calls.xml")}, "calls.xml: 0 added, 0 updated, 3 unchanged"},
      // The Maildir's archived message by its Message-ID, from another file.
      {{"eml", "--store", "Work", "--folder", "Inbox\\Archive\\2007", Sample("message.eml")},
       "message.eml: 0 added, 0 updated, 1 unchanged"},
  };
  for (const auto& c : cases) {
    const Outcome result = RunDeviceTool(ImportInto(device_, c.arguments));
    EXPECT_EQ(result.exitCode, 0) << c.counts << ": " << result.err;
    EXPECT_NE(result.out.find(c.counts), std::string::npos) << c.counts << ": " << result.out;
  }
  // Covers all seven runs of this test at once.
  EXPECT_EQ(DumpStore(device_), before);
}

// Here the file as a whole is not of its format, which fails the run with exit code 1.
// ImportBadItems shows the other case, a readable file with single bad items, which ends with 0.
TEST_F(ImportedDevice, ADamagedFileIsReportedAndChangesNothing) {
  const std::string before = DumpStore(device_);
  struct Case {
    std::string format;
    std::string content;
    std::string said;
  };
  // The first file begins as a proper backup and breaks off inside an attribute, which is enough
  // to refuse all of it. The vCard given as a calendar is well formed but of another format, and
  // the maildir case passes a plain file where a folder is expected.
  const Case cases[] = {
      {"sms-xml", "<smses count=\"1\"><sms address=\"1\" date=\"1\" type=\"1\" body=\"cut", "not an SMS backup"},
      {"sms-xml", "<html><body>hello</body></html>", "not an SMS backup"},
      {"vcard", "\x89PNG\r\n\x1a\n", "not a vCard file"},
      {"ical", "BEGIN:VCARD\r\nEND:VCARD\r\n", "not an iCalendar file"},
      {"mbox", "Subject: no From line\n\nbody\n", "not an mbox file"},
      {"eml", "just some words\nwithout any header\n", "not a mail message"},
      {"maildir", "a file, not a folder", "not a Maildir"},
  };
  for (const auto& c : cases) {
    // Named after the format, so the two sms-xml cases share one file; opening it for the second
    // case truncates what the first one wrote.
    const auto damaged = temp_.Path() / ("damaged." + c.format);
    // Binary mode keeps the "\r\n" and the PNG signature byte for byte on any platform.
    std::ofstream(damaged, std::ios::binary) << c.content;
    const Outcome result = RunDeviceTool(ImportInto(device_, {c.format, damaged.string()}));
    EXPECT_EQ(result.exitCode, 1) << c.format;
    // A refused file gets no line of counts, not even one with zeros.
    EXPECT_EQ(result.out, "") << c.format;
    EXPECT_NE(result.err.find(damaged.string() + ": " + c.said), std::string::npos) << c.format << ": " << result.err;
    // The first line end is also the last character, so the message is exactly one line. With an
    // empty message both sides would be npos and compare equal; the check before this one rules
    // that out.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.format << ": one line: " << result.err;
  }
  EXPECT_EQ(DumpStore(device_), before);
}

TEST_F(ImportedDevice, OneTransactionForEveryFileOfAnImport) {
  const std::string before = DumpStore(device_);
  const auto damaged = temp_.Path() / "damaged.eml";
  // Without any header line this is refused like the eml case of the test above.
  std::ofstream(damaged) << "no header here\n";
  const auto fresh = temp_.Path() / "fresh.eml";
  std::ofstream(fresh) << "Message-ID: <fresh@example.com>\nSubject: Fresh\n\nNew.\n";
  // The good file has to come first: it is then already imported when the damaged one fails, and
  // there is something to roll back. In the reverse order the test would prove nothing.
  const Outcome result = RunDeviceTool(ImportInto(device_, {"eml", fresh.string(), damaged.string()}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(DumpStore(device_), before) << "the message of the good file was rolled back";
}

TEST(ImportBadItems, EachNamedAndSkippedTheRestImported) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const auto cards = temp.Path() / "cards.vcf";
  std::ofstream(cards) << "BEGIN:VCARD\nVERSION:3.0\nFN:Good One\nEND:VCARD\n"
                          "BEGIN:VCARD\nVERSION:3.0\nFN:Bad Birthday\nBDAY:sometime\nEND:VCARD\n"
                          "BEGIN:VCARD\nVERSION:3.0\nFN:No Colon\nTEL\nEND:VCARD\n"
                          "BEGIN:VCARD\nVERSION:3.0\nFN:Cut Off\n";
  const Outcome result = RunDeviceTool(ImportInto(device, {"vcard", cards.string()}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // A card that loses one bad property still counts as added, which gives 3 with the good one.
  // Only the card without its END:VCARD is skipped.
  EXPECT_EQ(result.out, cards.string() + ": 3 added, 0 updated, 0 unchanged, 1 skipped\n");
  // One line for each bad card, in the order of the file, giving the line where the card begins
  // and, for a bad property, the line of that property.
  EXPECT_EQ(result.err, cards.string() +
                            ": card 2 (line 5): line 8: BDAY \"sometime\" is not a date with a year; the card is kept "
                            "without it\n" +
                            cards.string() +
                            ": card 3 (line 10): line 13: no ':' after the property name; the card is kept without it\n" +
                            cards.string() + ": card 4 (line 15): no END:VCARD at the end of the file\n");
  // Company, phone and mail are all empty, so only the two separators of two spaces each follow
  // the tab.
  EXPECT_EQ(Search(device, "Contact", "Good").out, "Good One\t    \n");
  EXPECT_EQ(Search(device, "Contact", "Birthday").out, "Bad Birthday\t    \n") << "kept without its birthday";
}

// A message file with `subject` (and a Message-ID of it) at `path`.
void WriteMessage(const std::filesystem::path& path, const std::string& subject) {
  // An output stream does not create folders and would fail silently without cur/ or .Sent/cur/.
  // Folders that already exist are no error.
  std::filesystem::create_directories(path.parent_path());
  // The subject is also the left part of the Message-ID, so it must be free of spaces and
  // different for each message; two files with one subject would pass for the same mail.
  std::ofstream(path) << "Message-ID: <" << subject << "@example.com>\nFrom: a@example.com\nSubject: " << subject
                      << "\n\nText of " << subject << ".\n";
}

// Returns only the output, so "no hit" and a failed search both give an empty text; the callers
// compare the exact rows.
std::string EmailRows(const std::filesystem::path& device, const std::string& query) {
  return Search(device, "Email", query).out;
}

// Mail programs' names of the standard folders land in those folders, where
// the searches read them; mail put anywhere else is said in one line.
TEST(MailFolders, UsualNamesGoToTheStandardFolders) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const auto maildir = temp.Path() / "Maildir";
  // A file directly in cur/ belongs to the Inbox. The ":2,S" after the name is the Maildir flag
  // for a message already seen.
  WriteMessage(maildir / "cur" / "1.M1.host:2,S", "Arrived");
  WriteMessage(maildir / ".Sent" / "cur" / "2.M2.host:2,S", "Replied");
  // This one lies in new/ instead of cur/, so the test covers both places where a Maildir keeps
  // delivered mail.
  WriteMessage(maildir / ".Trash" / "new" / "3.M3.host", "Thrown");
  WriteMessage(maildir / ".[Gmail].Drafts" / "cur" / "4.M4.host", "Unfinished");
  // "Work" is no usual name of a standard folder, so it ends up below the Inbox as Inbox\Work.
  WriteMessage(maildir / ".Work" / "cur" / "5.M5.host", "Project");
  WriteMessage(maildir / ".Work..Old" / "cur" / "6.M6.host", "Older");  // the empty name is left out
  const auto sent = temp.Path() / "sent.mbox";
  std::ofstream(sent) << "From a@example.com Wed Mar  5 14:30:12 2008\nMessage-ID: <boxed@example.com>\n"
                         "From: a@example.com\nSubject: Boxed\n\ntext\n";
  const auto eml = temp.Path() / "saved.eml";
  WriteMessage(eml, "Saved");

  const Outcome maildirImport = RunDeviceTool(ImportInto(device, {"maildir", maildir.string()}));
  EXPECT_EQ(maildirImport.exitCode, 0) << maildirImport.err;
  // Of the six messages four reach standard folders; the other two share one line, with a count
  // for each folder.
  EXPECT_EQ(maildirImport.err, maildir.string() + ": 1 message went to Inbox\\Work and 1 to Inbox\\Work\\Old, "
                               "folders the searches do not read (they read only Inbox, Outbox, Drafts, Sent Items "
                               "and Deleted Items)\n");
  const Outcome mboxImport =
      RunDeviceTool(ImportInto(device, {"mbox", "--folder", "[Gmail]/Sent Mail", sent.string()}));
  EXPECT_EQ(mboxImport.exitCode, 0) << mboxImport.err;
  EXPECT_EQ(mboxImport.err, "") << "a standard folder needs no word";
  // "INBOX" in capitals is taken as the existing Inbox: the message below says Inbox\Saved, and
  // the dump must hold no folder "INBOX".
  const Outcome emlImport = RunDeviceTool(ImportInto(device, {"eml", "--folder", "INBOX\\Saved", eml.string()}));
  EXPECT_EQ(emlImport.exitCode, 0) << emlImport.err;
  EXPECT_EQ(emlImport.err, eml.string() + ": 1 message went to Inbox\\Saved, a folder the searches do not read "
                           "(they read only Inbox, Outbox, Drafts, Sent Items and Deleted Items)\n");

  // All six are recognised again, including the two in folders the searches do not read.
  const Outcome again = RunDeviceTool(ImportInto(device, {"maildir", maildir.string()}));
  EXPECT_EQ(again.out, maildir.string() + ": 0 added, 0 updated, 6 unchanged, 0 skipped\n");
  EXPECT_EQ(again.err, "") << "only what an import adds is told of";

  // Exactly one row each, although the Maildir has been imported twice by now.
  for (const char* subject : {"Arrived", "Replied", "Thrown", "Unfinished", "Boxed"})
    EXPECT_EQ(EmailRows(device, subject), std::string(subject) + "\tfrom a@example.com\n") << subject;
  // These messages are in the store, as the counts above show, but no search returns them.
  for (const char* subject : {"Project", "Older", "Saved"}) EXPECT_EQ(EmailRows(device, subject), "") << subject;
  // The folders as they stand in the store: no "Inbox\Sent" beside "Sent Items".
  const std::string dump = DumpStore(device);
  // The standard folders carry a number in the column after the name, the others NULL.
  for (const char* folder :
       {"|Sent Items|3|", "|Deleted Items|4|", "|Drafts|2|", "|Inbox\\Work|NULL|", "|Inbox\\Work\\Old|NULL|"})
    EXPECT_NE(dump.find(folder), std::string::npos) << folder;
  // The bars on both sides matter: without them "Sent" would also be found in "Sent Items".
  for (const char* folder : {"|Sent|", "|Trash|", "|[Gmail]|", "|INBOX|"})
    EXPECT_EQ(dump.find(folder), std::string::npos) << folder;
}

TEST(MailFolders, MailIsNotImportedIntoTheSmsStore) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const std::string before = DumpStore(device);
  // The formats that bring in mail, each with a sample that is well formed, so that the store is
  // the only reason left for a refusal.
  const std::pair<const char*, const char*> formats[] = {{"mbox", "mail.mbox"}, {"maildir", "Maildir"},
                                                         {"eml", "message.eml"}};
  for (const auto& [format, sample] : formats) {
    const Outcome result = RunDeviceTool(ImportInto(device, {format, "--store", "SMS", Sample(sample)}));
    EXPECT_EQ(result.exitCode, 1) << format;
    EXPECT_EQ(result.out, "") << format;
    EXPECT_NE(result.err.find("mail is not imported into the SMS store"), std::string::npos)
        << format << ": " << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << format << ": one line: " << result.err;
  }
  EXPECT_EQ(DumpStore(device), before);
}

// Links and FIFOs in a mail folder: nothing outside the folder given is read,
// nothing waits, and every entry not taken is named.
TEST(MailFolders, LinksAndOtherEntriesAreNamedNotFollowed) {
  testing_support::TempDir temp;
  namespace fs = std::filesystem;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const auto outside = temp.Path() / "outside";
  WriteMessage(outside / "secret.eml", "Secret");
  // A whole Maildir outside, used as the target both of a linked subfolder and of a linked cur/.
  WriteMessage(outside / "Maildir" / "cur" / "9.M9.host", "Elsewhere");

  const auto maildir = temp.Path() / "Maildir";
  WriteMessage(maildir / "cur" / "1.M1.host", "Kept");
  fs::create_symlink(outside / "secret.eml", maildir / "cur" / "2.M2.host");
  // A relative target is resolved from the folder of the link: two levels up from Maildir/cur is
  // the temporary folder, where "outside" lies. Both ways of writing a link are thus covered.
  fs::create_symlink("../../outside/secret.eml", maildir / "cur" / "3.M3.host");
  // Opening a FIFO for reading blocks until something writes to it, so an import that opened this
  // one would hang the test.
  ASSERT_EQ(::mkfifo((maildir / "cur" / "4.M4.host").c_str(), 0600), 0);
  fs::create_symlink(outside / "Maildir", maildir / ".Linked");
  const auto linkedCur = temp.Path() / "LinkedCur";  // a Maildir whose cur/ is a link out
  // Creates only new/, because the link named cur below cannot be made where a folder of that name
  // exists.
  fs::create_directories(linkedCur / "new");
  fs::create_symlink(outside / "Maildir" / "cur", linkedCur / "cur");

  const auto emls = temp.Path() / "emls";
  WriteMessage(emls / "kept.eml", "KeptToo");
  fs::create_symlink(outside / "secret.eml", emls / "link.eml");
  ASSERT_EQ(::mkfifo((emls / "pipe.eml").c_str(), 0600), 0);

  // `named` holds lines that must each occur in the error output; their order is left open.
  struct Run {
    std::vector<std::string> arguments;
    std::string out;
    std::vector<std::string> named;
  };
  // Skipped entries are counted as they stand in the folder. The first Maildir has four: two
  // links, a FIFO and the linked subfolder. A linked folder counts once, whatever it contains, so
  // the second run has just one.
  const Run runs[] = {
      {{"maildir", maildir.string()},
       maildir.string() + ": 1 added, 0 updated, 0 unchanged, 4 skipped\n",
       {maildir.string() + ": cur/2.M2.host: a symbolic link (not followed)\n",
        maildir.string() + ": cur/3.M3.host: a symbolic link (not followed)\n",
        maildir.string() + ": cur/4.M4.host: a FIFO, not a file\n",
        maildir.string() + ": .Linked: a symbolic link (not followed)\n"}},
      {{"maildir", linkedCur.string()},
       linkedCur.string() + ": 0 added, 0 updated, 0 unchanged, 1 skipped\n",
       {linkedCur.string() + ": cur: a symbolic link (not followed)\n"}},
      {{"eml", emls.string()},
       emls.string() + ": 1 added, 0 updated, 0 unchanged, 2 skipped\n",
       {emls.string() + ": link.eml: a symbolic link (not followed)\n",
        emls.string() + ": pipe.eml: a FIFO, not a file\n"}},
  };
  for (const auto& run : runs) {
    const Outcome imported = RunDeviceTool(ImportInto(device, run.arguments));
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, run.out);
    for (const auto& line : run.named) EXPECT_NE(imported.err.find(line), std::string::npos) << line << imported.err;
  }
  // "Kept" is also part of "KeptToo", so one search shows the regular message of the Maildir and
  // that of the eml folder.
  EXPECT_EQ(EmailRows(device, "Kept"), "Kept\tfrom a@example.com\nKeptToo\tfrom a@example.com\n");
  EXPECT_EQ(EmailRows(device, "Secret"), "");
  // Searches pass over folders outside the standard ones, so an empty result would not be enough
  // here; the dump shows the whole store.
  EXPECT_EQ(DumpStore(device).find("Elsewhere"), std::string::npos) << "not even in a folder no search reads";
}

// Maildirs nested as plain folders are read to a bounded depth; a deeper one
// is named, not walked.
TEST(MailFolders, NestedMaildirsToABoundedDepth) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const auto maildir = temp.Path() / "Maildir";
  std::filesystem::path level = maildir;
  std::string item;
  // Builds 34 Maildirs inside one another, at depths 0 to 33, each with a message of its own.
  // Depths 0 to 32 are read, which gives 33 added, and the one at depth 33 is skipped.
  for (int depth = 0; depth <= 33; ++depth) {
    WriteMessage(level / "cur" / ("m" + std::to_string(depth)), "Depth" + std::to_string(depth));
    level /= "d";
    // Collects the path of the skipped Maildir relative to the top: 33 times "d" joined by
    // slashes, with no slash before the first.
    if (depth < 33) item += depth == 0 ? "d" : "/d";
  }
  const Outcome result = RunDeviceTool(ImportInto(device, {"maildir", maildir.string()}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, maildir.string() + ": 33 added, 0 updated, 0 unchanged, 1 skipped\n");
  EXPECT_NE(result.err.find(maildir.string() + ": " + item + ": a Maildir nested deeper than 32 folders (not read)\n"),
            std::string::npos)
      << result.err;
}

// A mailbox is mapped, not read: what is not a regular file is refused at
// once, without waiting on a FIFO or mapping a device.
TEST(MailFolders, AMailboxThatIsNoFileIsRefusedAtOnce) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, kFixture);
  const auto fifo = temp.Path() / "inbox.mbox";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing ever writes to the FIFO, and /dev/zero never ends, so either would keep an import busy
  // that tried to read it to the end.
  for (const std::string& input : {fifo.string(), std::string("/dev/zero")}) {
    const Outcome result = RunDeviceTool(ImportInto(device, {"mbox", input}));
    EXPECT_EQ(result.exitCode, 1) << input;
    // The whole message is compared, so nothing else may be said, and it has to state that the
    // device is unchanged.
    EXPECT_EQ(result.err, "finder-device: " + input + ": not a regular file (nothing was imported)\n");
  }
}

}  // namespace

// finder-device's own command line, what a new device takes from the host,
// and the inputs it refuses before reading them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/edition.h"
#include "tests/import/import_run.h"

namespace {

namespace fs = std::filesystem;
using import_tests::DumpStore;
using import_tests::Outcome;
using import_tests::RunDeviceTool;
using import_tests::Sample;
using import_tests::Search;

// Copies the stream buffer byte by byte, so blanks and newlines survive. A file that cannot be
// opened gives an empty string; where the result goes to the JSON parser, that throws and the test
// fails instead of comparing nothing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when the first newline is also the last character: "a\n" passes, while "a\nb\n" and "a" do
// not. The check for empty text has to come first, because size() - 1 would wrap round to npos for
// it, equal what find returns, and let a missing message pass as one line.
bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(DeviceTool, HelpAndVersionOnStandardOutput) {
  // The last command line names a folder that need not exist and gives no file to import. Help
  // still has to win over those errors, wherever it stands among the arguments.
  const std::vector<std::string> asked[] = {{"--help"}, {"-h"}, {"import", "DIR", "vcard", "--help"}};
  for (const auto& arguments : asked) {
    const Outcome help = RunDeviceTool(arguments);
    EXPECT_EQ(help.exitCode, 0) << arguments.back();
    EXPECT_EQ(help.err, "") << arguments.back();
    // rfind with position 0 can match only at the start of the text, so 0 means "begins with" and
    // anything else gives npos. The same idiom serves for prefixes elsewhere in these tests.
    EXPECT_EQ(help.out.rfind("usage: finder-device create DIR", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--time-zone ZONE"), std::string::npos) << help.out;
  }
  const Outcome version = RunDeviceTool({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("finder-device ") + FINDER_VERSION + "\n");
  // An empty command line is an error and not a request for help: the usage text is the same kind
  // of answer, but it comes with exit code 2 and leaves standard output empty for whoever pipes
  // it.
  const Outcome none = RunDeviceTool({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, "") << "the usage of a wrong command line goes to standard error";
  EXPECT_NE(none.err.find("usage:"), std::string::npos);
}

TEST(DeviceTool, AWrongCommandLineIsNamedAndChangesNothing) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, R"({"phone": true})");
  const std::string before = DumpStore(device);
  // Nothing creates the fresh folder beforehand, so if it exists after the loop, one of the
  // refused create commands made it before it had checked its arguments.
  const std::string dev = device.string(), fresh = (temp.Path() / "fresh").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  // The expected text is searched for within the error output, so a case may give just the start
  // of a message, as the path given for a time zone does. Options that are valid for one format
  // are refused for another, and an option in last place is refused for its missing value.
  const Case cases[] = {
      {{"import", dev, "vcard", "--store", "Home", Sample("contacts-3.0.vcf")},
       "--store does not apply to vcard (it applies to mbox, maildir, eml)"},
      {{"import", dev, "sms-xml", "--folder", "Inbox", Sample("sms.xml")}, "--folder does not apply to sms-xml"},
      {{"create", fresh, "--import", "ical", "--to", "\\Cal", Sample("calendar.ics")},
       "--to does not apply to ical (it applies to files)"},
      {{"import", dev, "vcard", "--verbose", Sample("contacts-3.0.vcf")}, "unknown option --verbose"},
      {{"import", dev, "mbox", "--store"}, "--store needs a value"},
      {{"import", dev, "vcard"}, "import vcard: no file to import"},
      {{"import", dev, "csv", Sample("contacts-3.0.vcf")}, "unknown import format \"csv\""},
      {{"create", fresh, "--time-zone", "Mars/Olympus_Mons"}, "--time-zone: unknown time zone \"Mars/Olympus_Mons\""},
      {{"create", fresh, "--time-zone", "../../../../etc/passwd"}, "--time-zone: unknown time zone"},
      {{"create", fresh, "--import", "vcard", Sample("contacts-3.0.vcf"), "--from"}, "--from needs a fixture file"},
      {{"create", fresh, "extra"}, "create: unexpected argument \"extra\""},
      {{"frobnicate", dev}, "unknown command \"frobnicate\""},
  };
  for (const auto& c : cases) {
    const Outcome result = RunDeviceTool(c.arguments);
    // Exit code 2 stands for a command line that is wrong in itself. The tests below expect 1
    // where the command line is well formed but the device, the fixture or an input file stops the
    // work.
    EXPECT_EQ(result.exitCode, 2) << c.said;
    EXPECT_EQ(result.out, "") << c.said;
    EXPECT_NE(result.err.find("finder-device: " + c.said), std::string::npos) << c.said << ": " << result.err;
    // One line also means that the usage text is not printed after the message, unlike the answer
    // to an empty command line.
    EXPECT_TRUE(OneLine(result.err)) << result.err;
  }
  // The store is compared once, after the loop, so a change made by any case shows up here, though
  // without telling which case made it.
  EXPECT_EQ(DumpStore(device), before);
  EXPECT_FALSE(fs::exists(fresh));
}

TEST(DeviceTool, FormatNamesInAnyLetterCase) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, R"({"phone": true})");
  const Outcome cards = RunDeviceTool({"import", device.string(), "VCard", Sample("contacts-3.0.vcf")});
  EXPECT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_NE(cards.out.find("contacts-3.0.vcf: 2 added"), std::string::npos) << cards.out;
  const auto made = temp.Path() / "made";
  // This goes through create --import, while the vCard case above goes through import, so both
  // ways of naming a format are tried. Neither --phone nor a fixture is needed here, since
  // importing sms-xml gives a new device its phone.
  const Outcome calls = RunDeviceTool({"create", made.string(), "--import", "SMS-XML", Sample("calls.xml")});
  EXPECT_EQ(calls.exitCode, 0) << calls.err;
  EXPECT_NE(calls.out.find("calls.xml: 3 added"), std::string::npos) << calls.out;
}

// The device.json member that `create` writes when the fixture names no
// program file: each edition in a folder of its own.
nlohmann::json EachEditionsProgramFile() {
  // On its own this is a two-element array, a string and an object. It turns into a member when it
  // stands in an outer braced list whose elements are all such pairs, because the JSON library
  // then builds an object from the list. Comparing the bare return value with an object would
  // fail.
  return {"programFiles",
          {{"finder", "\\Program Files\\Vorel Find\\finder.exe"},
           {"finder-legacy", "\\Program Files\\Vorel Find Legacy\\finder-legacy.exe"}}};
}

TEST(DeviceTool, CreateWithADirAloneMakesAnEmptyDevice) {
  testing_support::TempDir temp;
  const auto device = temp.Path() / "device";
  const Outcome made = RunDeviceTool({"create", device.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, "");
  // Parsed values are compared, so spacing and the order of members in the file do not matter, but
  // a member too many or too few does. A new default written by create has to be added here and in
  // the phone backup test below.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(device / "device.json")),
            nlohmann::json({{"timeZone", "UTC"}, EachEditionsProgramFile()}))
      << "the host's zone, each edition's program and nothing more";
  const Outcome found = Search(device, "Contact", "a");
  EXPECT_EQ(found.exitCode, 0) << found.err;
  EXPECT_EQ(found.out, "");
  // The second run has the same valid command line as the first. What refuses it is the folder now
  // on disk, hence exit code 1 and not 2.
  const Outcome again = RunDeviceTool({"create", device.string()});
  EXPECT_EQ(again.exitCode, 1) << "a device is never made over another";
}

TEST(DeviceTool, JsonThatIsNotValidIsNamedByLineAndColumn) {
  testing_support::TempDir temp;
  const auto fixture = temp.Path() / "fixture.json";
  std::ofstream(fixture) << "{\n  \"timeZone\": \"Europe/Berlin\",\n  \"phone\": yes\n}\n";
  const Outcome made = RunDeviceTool({"create", (temp.Path() / "device").string(), "--from", fixture.string()});
  EXPECT_EQ(made.exitCode, 1);
  EXPECT_EQ(made.err, "finder-device: " + fixture.string() + ": not valid JSON at line 3, column 12\n");

  const auto device = import_tests::MakeDevice(temp, "{}");
  std::ofstream(device / "device.json") << "{\"timeZone\": \"UTC\",\n\"phone\": true,\n";
  const Outcome imported = RunDeviceTool({"import", device.string(), "vcard", Sample("contacts-3.0.vcf")});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_NE(imported.err.find("device.json: not valid JSON at line 3, column 1"), std::string::npos) << imported.err;
}

// Devices made by `create` with TZ as given, their settings and the time of
// one imported call in their local time.
TEST(NewDevice, TakesTheHostsTimeZoneUnlessToldOtherwise) {
  struct Case {
    // A whole NAME=value entry, handed to RunDeviceTool as the environment of the run.
    std::string tz;
    std::vector<std::string> options;
    std::string zone;
    std::string said;  // on standard error
    const char* why;
  };
  // An unknown zone in TZ is a warning: create still succeeds and falls back to UTC. The same zone
  // given with --time-zone is an error with exit code 2, as the wrong command lines above show.
  // When the option overrides a valid TZ, nothing is said about it.
  const Case cases[] = {
      {"TZ=Asia/Tokyo", {}, "Asia/Tokyo", "", "the host's TZ"},
      {"TZ=:Europe/Berlin", {}, "Europe/Berlin", "", "TZ with the C library's colon"},
      {"TZ=Mars/Olympus_Mons", {}, "UTC",
       "finder-device: TZ \"Mars/Olympus_Mons\" names no time zone the device knows: the device keeps UTC "
       "(--time-zone ZONE gives it another)\n",
       "a TZ naming no zone the device knows"},
      {"TZ=Asia/Tokyo", {"--time-zone", "America/New_York"}, "America/New_York", "", "--time-zone before the host's"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir temp;
    const auto device = temp.Path() / "device";
    std::vector<std::string> arguments = {"create", device.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Outcome made = RunDeviceTool(arguments, {c.tz});
    ASSERT_EQ(made.exitCode, 0) << c.why << ": " << made.err;
    EXPECT_EQ(made.err, c.said) << c.why;
    // value() gives the empty string when the member is missing, so a device.json without a zone
    // fails as a plain mismatch and does not throw.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(device / "device.json")).value("timeZone", ""), c.zone) << c.why;
  }
}

// The three sources name three different zones, so the result shows which one was used. The
// fixture comes before --time-zone, which comes before TZ. Overriding the option is reported,
// because the user asked for it; overriding TZ is not.
TEST(NewDevice, AFixturesZoneWins) {
  testing_support::TempDir temp;
  const auto fixture = temp.Path() / "fixture.json";
  std::ofstream(fixture) << R"({"timeZone": "Europe/Berlin"})";
  const auto device = temp.Path() / "device";
  const Outcome made = RunDeviceTool(
      {"create", device.string(), "--from", fixture.string(), "--time-zone", "Asia/Tokyo"}, {"TZ=America/Chicago"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, "finder-device: --time-zone Asia/Tokyo: the fixture's timeZone \"Europe/Berlin\" is kept\n");
  EXPECT_EQ(nlohmann::json::parse(ReadFile(device / "device.json")).value("timeZone", ""), "Europe/Berlin");
}

// The README's example on a host in Berlin: no fixture, and the text
// messages and calls are found at the times the phone showed.
TEST(NewDevice, ImportingPhoneBackupsGivesItAPhone) {
  testing_support::TempDir temp;
  const auto device = temp.Path() / "my-device";
  // One --import takes a format and then as many files as follow, as sms-xml does with its two.
  // The expected phone member comes from that import alone, since neither --phone nor a fixture is
  // given.
  const Outcome made = RunDeviceTool({"create", device.string(), "--import", "vcard", Sample("contacts-3.0.vcf"),
                                      "--import", "ical", Sample("calendar.ics"), "--import", "mbox",
                                      Sample("mail.mbox"), "--import", "sms-xml", Sample("sms.xml"), Sample("calls.xml")},
                                     {"TZ=Europe/Berlin"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(nlohmann::json::parse(ReadFile(device / "device.json")),
            nlohmann::json({{"timeZone", "Europe/Berlin"}, {"phone", true}, EachEditionsProgramFile()}));
  // What create writes is the same for both kinds of edition and is checked above. Only the
  // searches below need an edition that has the SMS and Phone Call kinds.
  if (!Edition::hasPhoneKinds) return;
  struct Case {
    const char* kind;
    const char* query;
    const char* rows;
  };
  // The whole output is compared, so a second match would fail the case too. Hours, minutes and
  // seconds are printed without leading zeros, which is why eleven o'clock reads 11:0:0.
  const Case cases[] = {
      {"SMS", "Ann", "Ann Lee\t+15551234567  3/5/2008  11:0:0\n"},
      {"Phone Call", "London", "London Office\t+442079460958  5/4 12:0:0 to 5/4 12:1:0  \n"},
  };
  for (const auto& c : cases) {
    const Outcome found = Search(device, c.kind, c.query);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.out, c.rows) << c.kind;
  }
}

TEST(NewDevice, TextMessagesAndCallsNeedADeviceWithAPhone) {
  testing_support::TempDir temp;
  // The fixture describes a line but has no phone member, and a line alone does not make the
  // device one with a phone.
  const auto noPhone = import_tests::MakeDevice(temp, R"({"lines": [{"name": "Cellular Line", "fail": "open"}]})");
  const std::string before = DumpStore(noPhone);
  const Outcome refused = RunDeviceTool({"import", noPhone.string(), "sms-xml", Sample("sms.xml")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(OneLine(refused.err)) << refused.err;
  EXPECT_NE(refused.err.find("finder-device create DIR --phone --import sms-xml"), std::string::npos) << refused.err;
  EXPECT_EQ(DumpStore(noPhone), before);

  const auto fixture = temp.Path() / "no-phone.json";
  // An explicit false differs from saying nothing: without a fixture the sms-xml import would have
  // turned the phone on, but here it must not, so create fails as a whole.
  std::ofstream(fixture) << R"({"phone": false})";
  const auto made = temp.Path() / "made";
  const Outcome create =
      RunDeviceTool({"create", made.string(), "--from", fixture.string(), "--import", "sms-xml", Sample("calls.xml")});
  EXPECT_EQ(create.exitCode, 1) << "the fixture's word wins, and the import cannot be searched";
  EXPECT_TRUE(OneLine(create.err)) << create.err;
  EXPECT_FALSE(fs::exists(made));

  // Uses the same folder as the refused create. As create never works over an existing device,
  // this run also depends on the refusal having left nothing behind.
  const Outcome asked = RunDeviceTool({"create", made.string(), "--phone"});
  ASSERT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(made / "device.json")).value("phone", false), true);
}

TEST(PhoneBackupImport, EmojiAndSenderNamesAreFound) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, R"({"phone": true})");
  const auto backup = temp.Path() / "sms.xml";
  // Dates are milliseconds since 1970: 1204711200000 is 5 March 2008, 10:00 UTC, and the next two
  // messages follow 300000 ms, or five minutes, apart. The emoji is written as two references that
  // are the halves of a UTF-16 pair: 55356 is 0xD83C and 57207 is 0xDF77, together U+1F377.
  // Reading each reference as a character of its own would lose it.
  std::ofstream(backup)
      << "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"3\">\n"
         "  <sms protocol=\"0\" address=\"DHL\" date=\"1204711200000\" type=\"1\" body=\"Your parcel is on its way\" "
         "read=\"1\" contact_name=\"(Unknown)\" />\n"
         "  <sms protocol=\"0\" address=\"+15551234567\" date=\"1204711500000\" type=\"1\" "
         "body=\"Wine tonight? &#55356;&#57207;\" read=\"1\" contact_name=\"Ann Lee\" />\n"
         "  <sms protocol=\"0\" address=\"+15551234567\" date=\"1204711800000\" type=\"1\" "
         "body=\"Your code&#0;: 4711\" read=\"1\" contact_name=\"Ann Lee\" />\n"
         "</smses>\n";
  const Outcome imported = RunDeviceTool({"import", device.string(), "sms-xml", backup.string()});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, backup.string() + ": 3 added, 0 updated, 0 unchanged, 0 skipped\n");
  EXPECT_EQ(imported.err,
            backup.string() + ": sms 3 (line 5): body: \"&#0;\" is a NUL character, dropped\n");
  if (!Edition::hasPhoneKinds) return;
  import_tests::SearchMessageContents(device);
  struct Case {
    const char* query;
    const char* rows;
  };
  // The sender "(Unknown)" is not taken as a name: the row shows the address in its place and
  // leaves the number column empty. The other two rows show the contact name with its number.
  const Case cases[] = {
      {"DHL", "DHL\t  3/5/2008  10:0:0\n"},
      {"\U0001F377", "Ann Lee\t+15551234567  3/5/2008  10:5:0\n"},
      {"4711", "Ann Lee\t+15551234567  3/5/2008  10:10:0\n"},
  };
  for (const auto& c : cases) {
    const Outcome found = Search(device, "SMS", c.query);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.out, c.rows) << c.query;
  }
}

TEST(ImportInput, OnlyARegularFileOrFolderIsRead) {
  testing_support::TempDir temp;
  const auto device = import_tests::MakeDevice(temp, R"({"phone": true})");
  const std::string before = DumpStore(device);
  const auto fifo = temp.Path() / "export.fifo";
  // The owner may read and write the FIFO, so the refusal has to come from the kind of file and
  // not from its permissions.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Every format is tried with both inputs, 14 runs in all, so a reader that opens its input
  // before the check would hang or fail here. For the files format this concerns the input named
  // on the command line; a FIFO found inside a tree is just skipped, as the files import tests
  // show.
  for (const auto& format : {"files", "vcard", "ical", "mbox", "maildir", "eml", "sms-xml"}) {
    // Nobody writes to the FIFO: reading it would wait for ever, and
    // /dev/zero would be read up to the size limit.
    for (const fs::path& input : {fifo, fs::path("/dev/zero")}) {
      const Outcome result = RunDeviceTool({"import", device.string(), format, input.string()});
      EXPECT_EQ(result.exitCode, 1) << format << " " << input;
      EXPECT_TRUE(OneLine(result.err)) << result.err;
      EXPECT_NE(result.err.find(input.string() + ": not a regular file"), std::string::npos)
          << format << ": " << result.err;
    }
  }
  EXPECT_EQ(DumpStore(device), before);
}

}  // namespace

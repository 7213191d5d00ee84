// iCalendar events and to-dos as appointments and tasks on a device in
// Berlin.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/import/ical.h"
#include "host/store/pim/ole_date.h"
#include "tests/import/reader_support.h"
#include "tests/support/temp_dir.h"

namespace {

// What one reading reported. items and keys are filled by the same callback, so keys[i] belongs to
// items[i]. bad holds components that were left out, notes holds remarks on the reading; both have
// the form "item: text".
struct ReadItems {
  std::vector<std::map<std::string, std::string>> items;
  std::vector<std::string> keys;
  std::vector<std::string> bad;
  std::vector<std::string> notes;
  bool isCalendar = false;
};

// Runs the reader for a device in Berlin and gathers its callbacks in the order they come. The
// tests expect that order to be the order of the file.
ReadItems ReadFile(const std::string& text) {
  ReadItems read;
  read.isCalendar = host::ReadCalendarItems(
      text, "Europe/Berlin",
      [&](const host::PimItem& item, const std::string& key) {
        read.items.push_back(import_tests::PropertiesOf(item));
        read.keys.push_back(key);
      },
      [&](const std::string& item, const std::string& why) { read.bad.push_back(item + ": " + why); },
      [&](const std::string& item, const std::string& note) { read.notes.push_back(item + ": " + note); });
  return read;
}

// Three lines long. The line numbers expected in bad and notes count from it, so another header
// line here would shift all of them by one.
const std::string kCalendarStart = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";

// The components in a calendar whose first component begins on line 4.
ReadItems Read(const std::string& components) { return ReadFile(kCalendarStart + components + "END:VCALENDAR\r\n"); }

// Adds three lines to those given, so an event with one property takes four. The UID is the same
// each time, which is how a test gives a series and its occurrence one identity; tests that need
// distinct events write them out.
std::string Event(const std::string& lines) { return "BEGIN:VEVENT\r\nUID:e1\r\n" + lines + "END:VEVENT\r\n"; }
std::string Todo(const std::string& lines) { return "BEGIN:VTODO\r\nUID:t1\r\n" + lines + "END:VTODO\r\n"; }

// A zone with the rules of the US east coast since 2007, as calendar
// programs describe it.
std::string EasternZone(const std::string& tzid) {
  // Summer time runs from the second Sunday in March to the first Sunday in November, in 2008 from
  // 9 March to 2 November. A July time is thus 4 hours behind UTC and a January time 5. The rules
  // begin in 1601, which one test uses to ask for a time before them.
  return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
         "\r\nBEGIN:STANDARD\r\nDTSTART:16011104T020000\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\n"
         "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:16010311T020000\r\n"
         "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\n"
         "END:VTIMEZONE\r\n";
}

// An OLE date counts days, with the time of day as a fraction. Expected and read values are
// compared as text, so both have to be written with the same number of decimals.
std::string Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return std::to_string(host::CivilToOleDate(host::CivilTime{year, month, day, hour, minute, 0, 0}));
}

TEST(IcalReader, TimesBecomeTheDevicesLocalTime) {
  struct Case {
    std::string component;
    std::string property;
    std::string value;
    const char* why;
  };
  // New York's 08:00 in July is 12:00 UTC and so 14:00 in Berlin; an end at 09:00 in January is
  // 14:00 UTC and 15:00 in Berlin. A due time of 22:00 UTC on 15 April falls on midnight of the
  // 16th. Priority runs against importance: 9 becomes 0, 5 becomes 1 and 2 becomes 2. An alarm at
  // a fixed time is turned into minutes before the start, here 12:00 less 11:45.
  const Case cases[] = {
      {Event("DTSTART:20080705T120000Z\r\n"), "Start", Local(2008, 7, 5, 14), "UTC in summer: two hours ahead"},
      {Event("DTSTART:20080105T120000Z\r\n"), "Start", Local(2008, 1, 5, 13), "UTC in winter: one hour ahead"},
      {Event("DTSTART:20080705T120000\r\n"), "Start", Local(2008, 7, 5, 12), "a floating time stands as it is"},
      {Event("DTSTART;TZID=America/New_York:20080705T080000\r\n"), "Start", Local(2008, 7, 5, 14),
       "a zone the file does not describe, from the system's zones"},
      {EasternZone("Office") + Event("DTSTART;TZID=Office:20080705T080000\r\n"), "Start", Local(2008, 7, 5, 14),
       "a zone the file describes"},
      {EasternZone("Office") + Event("DTSTART;TZID=Office:20080105T080000\r\nDTEND;TZID=Office:20080105T090000\r\n"),
       "End", Local(2008, 1, 5, 15), "a zone the file describes, in winter"},
      {Event("DTSTART;TZID=Eastern Standard Time:20080705T080000\r\n"), "Start", Local(2008, 7, 5, 14),
       "a Windows zone name"},
      {Event("DTSTART;TZID=\"America/New_York\":20080705T080000\r\n"), "Start", Local(2008, 7, 5, 14),
       "a quoted zone name"},
      {Event("DTSTART;TZID=/mozilla.org/20050126_1/America/New_York:20080705T080000\r\n"), "Start",
       Local(2008, 7, 5, 14), "a zone name behind a prefix"},
      {Event("DTSTART;TZID=America/New_York:20080705T080000\r\nDURATION:PT1H\r\n"), "End", Local(2008, 7, 5, 15),
       "a duration in a zone"},
      {Event("DTSTART:20080705T120000Z\r\nDURATION:PT90M\r\n"), "End", Local(2008, 7, 5, 15, 30),
       "a duration instead of an end"},
      {Event("DTSTART;VALUE=DATE:20080705\r\n"), "End", Local(2008, 7, 6), "an all-day event without an end: one day"},
      {Event("DTSTART;VALUE=DATE:20080705\r\n"), "AllDayEvent", "1", "a date start makes an all-day event"},
      {Event("DTSTART:20080705T120000Z\r\n"), "AllDayEvent", "0", "a time start does not"},
      {Event("DTSTART:20080705T120000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"),
       "ReminderMinutesBeforeStart", "60", "an alarm an hour before"},
      {Event(
           "DTSTART:20080705T120000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20080705T114500Z\r\n"
           "END:VALARM\r\n"),
       "ReminderMinutesBeforeStart", "15", "an alarm at a fixed time"},
      {Event("DTSTART:20080705T120000Z\r\nCLASS:PRIVATE\r\n"), "Sensitivity", "2", "a private event"},
      {Event("DTSTART:20080705T120000Z\r\nSTATUS:TENTATIVE\r\n"), "BusyStatus", "1", "a tentative event"},
      {Event("DTSTART:20080705T120000Z\r\nCATEGORIES:A,B\r\nCATEGORIES:C\r\n"), "Categories", "A, B, C",
       "categories of every line"},
      {Todo("DUE:20080415T220000Z\r\n"), "DueDate", Local(2008, 4, 16, 0), "a due time past midnight in Berlin"},
      {Todo("DUE;VALUE=DATE:20080415\r\n"), "DueDate", Local(2008, 4, 15), "a due date"},
      {Todo("PRIORITY:9\r\n"), "Importance", "0", "low priority"},
      {Todo("PRIORITY:5\r\n"), "Importance", "1", "middle priority"},
      {Todo("PRIORITY:2\r\n"), "Importance", "2", "high priority"},
      {Todo("PERCENT-COMPLETE:100\r\n"), "Complete", "1", "fully done"},
      {Todo("COMPLETED:20080301T100000Z\r\n"), "DateCompleted", Local(2008, 3, 1, 11), "when it was done"},
      {Todo("SUMMARY:Pay\\, then file\r\n"), "Subject", "Pay, then file", "escapes of a text"},
  };
  for (const auto& c : cases) {
    const auto read = Read(c.component);
    // Stops the test before items[0] is used on an empty list, and shows the reader's own reason
    // when it left the component out.
    ASSERT_EQ(read.items.size(), 1u) << c.why << ": " << (read.bad.empty() ? "" : read.bad[0]);
    const auto found = read.items[0].find(c.property);
    ASSERT_NE(found, read.items[0].end()) << c.why;
    EXPECT_EQ(found->second, c.value) << c.why;
  }
}

// The first time of a zone the file asks for chooses the years the zone is
// expanded for; a time of a zone converts alike whichever of its times
// come before it, also one before those years and one before the zone's
// rules begin.
TEST(IcalReader, AZonesTimesDoNotDependOnTheirOrder) {
  struct Case {
    std::string start;
    std::string value;  // empty where only the order is in question
    const char* why;
  };
  // In the 1990 case the file's rules already have summer time on 20 March, as the second Sunday
  // was the 11th: 08:00 is 12:00 UTC, and 13:00 in Berlin, which changed on the 25th. The real New
  // York was still on winter time that day, which would give 14:00, so the value also shows that
  // the file's rules were used.
  const Case cases[] = {
      {"20080705T080000", Local(2008, 7, 5, 14), "summer time in both zones"},
      {"19900320T080000", Local(1990, 3, 20, 13), "summer time in the file's zone, not yet in Berlin"},
      {"20081102T013000", "", "an hour the clocks go through twice"},
      {"20080309T023000", "", "an hour the clocks pass over"},
      {"15000705T080000", "", "before the zone's rules begin"},
  };
  // Writes one calendar with the zone and one event for each case in the given order. The zone is
  // stated afresh in each text, so the first event decides about its expansion anew every time.
  auto events = [](const std::vector<const Case*>& order) {
    std::string text = EasternZone("Office");
    for (const Case* c : order)
      text += "BEGIN:VEVENT\r\nUID:" + c->start + "\r\nDTSTART;TZID=Office:" + c->start + "\r\nEND:VEVENT\r\n";
    return Read(text);
  };
  std::vector<const Case*> forward, backward;
  for (const auto& c : cases) forward.push_back(&c);
  backward.assign(forward.rbegin(), forward.rend());
  const auto inOrder = events(forward), reversed = events(backward);
  // Even the hour that never occurs and the time before the rules must give an item. The loop
  // below relies on this, because it finds the events by position.
  ASSERT_EQ(inOrder.items.size(), std::size(cases));
  ASSERT_EQ(reversed.items.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The event read alone is the yardstick, since no other time can have influenced it. For cases
    // without a fixed value, agreeing with it is the whole check.
    const auto alone = events({&c});
    ASSERT_EQ(alone.items.size(), 1u) << c.why;
    const std::string start = alone.items[0].at("Start");
    if (!c.value.empty()) {
      EXPECT_EQ(start, c.value) << c.why;
    }
    EXPECT_EQ(inOrder.items[i].at("Start"), start) << c.why << ", after the times before it";
    // The reversed list holds case i at the mirrored position: with five cases, case 0 is at 4 and
    // case 3 at 1.
    EXPECT_EQ(reversed.items[std::size(cases) - 1 - i].at("Start"), start) << c.why << ", after the times after it";
  }
}

TEST(IcalReader, ATaskWithoutDatesHoldsTheStoresNoDate) {
  const auto read = Read(Todo("SUMMARY:Someday\r\n"));
  ASSERT_EQ(read.items.size(), 1u);
  // The property is left out altogether, not set to zero or to an empty text, either of which
  // would reach the store as a value.
  EXPECT_EQ(read.items[0].count("DueDate"), 0u) << "the store writes its no-date value for it";
  EXPECT_EQ(read.items[0].at("Complete"), "0");
}

TEST(IcalReader, KeysAndOccurrences) {
  // The second event shares its UID with the first and carries a RECURRENCE-ID, so it gives no
  // item of its own. The third has no UID and gets a key with the prefix "content:" in place of
  // "uid:".
  const auto read = Read(Event("DTSTART:20080705T120000Z\r\nRRULE:FREQ=DAILY\r\n") +
                         Event("RECURRENCE-ID:20080706T120000Z\r\nDTSTART:20080706T130000Z\r\n") +
                         "BEGIN:VEVENT\r\nDTSTART:20080705T120000Z\r\nSUMMARY:no uid\r\nEND:VEVENT\r\n");
  ASSERT_EQ(read.keys.size(), 2u) << "a moved occurrence is part of its series";
  EXPECT_EQ(read.keys[0], "uid:e1");
  EXPECT_EQ(read.keys[1].rfind("content:", 0), 0u) << read.keys[1];
}

TEST(IcalReader, BadItemsAreNamed) {
  const auto read = Read(Event("SUMMARY:No start\r\n") + Event("DTSTART:20080705T120000Z\r\nSUMMARY:Fine\r\n"));
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0].at("Subject"), "Fine");
  ASSERT_EQ(read.bad.size(), 1u);
  // A name consists of the kind, its number in the file, the line it begins on and its summary
  // where it has one. The reason that follows is left open, so its wording can change without
  // breaking this test.
  EXPECT_EQ(read.bad[0].rfind("event 1 (line 4) \"No start\": ", 0), 0u) << read.bad[0];
}

TEST(IcalReader, AFileCutShortKeepsItsCompleteComponents) {
  const std::string first = Event("DTSTART:20080705T120000Z\r\nSUMMARY:First\r\n");  // lines 4-8
  const std::string second =
      "BEGIN:VEVENT\r\nUID:e2\r\nDTSTART:20080706T120000Z\r\nSUMMARY:Second\r\nEND:VEVENT\r\n";  // 9-13
  const std::string cut = "BEGIN:VEVENT\r\nUID:e3\r\nDTSTART:2008070";                           // 14-16
  // Goes through ReadFile because Read would add the END:VCALENDAR that has to be missing. The cut
  // falls inside a date, so the third event must be dropped and not read with half a value.
  const auto midEvent = ReadFile(kCalendarStart + first + second + cut);
  EXPECT_TRUE(midEvent.isCalendar);
  ASSERT_EQ(midEvent.items.size(), 2u);
  EXPECT_EQ(midEvent.items[1].at("Subject"), "Second");
  EXPECT_EQ(midEvent.bad, std::vector<std::string>{"event 3 (line 14): no END:VEVENT before the end of the file"});
  EXPECT_EQ(midEvent.notes, std::vector<std::string>{"calendar 1 (line 1): no END:VCALENDAR at the end of the file; "
                                                     "its complete events and to-dos are kept"});
  // Here the text ends between two components. Nothing was lost, so there is no bad item, just the
  // note on the calendar's missing end.
  const auto afterEvent = ReadFile(kCalendarStart + first);
  EXPECT_EQ(afterEvent.items.size(), 1u);
  EXPECT_TRUE(afterEvent.bad.empty());
  EXPECT_EQ(afterEvent.notes.size(), 1u);
}

TEST(IcalReader, ComponentsNotTakenAreNamedByTheLineTheyBeginOn) {
  struct Case {
    std::string components;  // from line 4
    std::vector<std::string> bad;
    std::size_t items;
  };
  const std::string good = Event("DTSTART:20080705T120000Z\r\n");  // 4 lines
  std::string deep = "BEGIN:VEVENT\r\nDTSTART:20080705T120000Z\r\n";
  // Nine components, one inside the other, go past the eight the message allows. The event around
  // them is left out as a whole, although its own start is valid.
  for (int i = 0; i < 9; ++i) deep += "BEGIN:X-INNER\r\n";
  for (int i = 0; i < 9; ++i) deep += "END:X-INNER\r\n";
  deep += "END:VEVENT\r\n";
  const Case cases[] = {
      {"BEGIN:VEVENT\r\nEND:VEVENT\r\n" + good, {"event 1 (line 4): an event without properties"}, 1},
      {"BEGIN:VTODO\r\nEND:VTODO\r\n", {"to-do 1 (line 4): a to-do without properties"}, 0},
      {"BEGIN:VEVENT\r\nSUMMARY:Lost end\r\n" + good,
       {"event 1 (line 4): no END:VEVENT before the next BEGIN:VEVENT (line 6)"},
       1},
      {good + "BEGIN:VJOURNAL\r\nSUMMARY:Diary\r\nEND:VJOURNAL\r\n",
       {"journal entry 1 (line 8) \"Diary\": journal entries are not imported"},
       1},
      {deep + good, {"event 1 (line 4): components nested more than 8 deep"}, 1},
      // A kind too long to be held inside its string: the splitter once read
      // it after letting it go.
      {"BEGIN:X-A-COMPONENT-OF-A-LONG-KIND\r\nEND:X-A-COMPONENT-OF-A-LONG-KIND\r\n" + good, {}, 1},
  };
  for (const auto& c : cases) {
    const auto read = Read(c.components);
    EXPECT_EQ(read.bad, c.bad) << c.components;
    EXPECT_EQ(read.items.size(), c.items) << c.components;
  }
}

// The three bytes are the UTF-8 byte order mark. Taken as part of the first line they would hide
// BEGIN:VCALENDAR, and the file would not count as a calendar.
TEST(IcalReader, AByteOrderMarkIsPassedOver) {
  const auto read =
      ReadFile("\xEF\xBB\xBF" + kCalendarStart + Event("DTSTART:20080705T120000Z\r\n") + "END:VCALENDAR\r\n");
  EXPECT_TRUE(read.isCalendar);
  EXPECT_EQ(read.items.size(), 1u);
}

TEST(IcalReader, AnOccurrenceWithoutItsSeriesIsAnItemOfItsOwn) {
  const auto read = Read(Event("RECURRENCE-ID:20080706T120000Z\r\nDTSTART:20080706T130000Z\r\nSUMMARY:Moved\r\n"));
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0].at("Start"), Local(2008, 7, 6, 15));
  // The occurrence's original time is part of the key, so two lone occurrences of one series do
  // not take each other's place. The start is the moved time, 13:00 UTC, and not the original
  // 12:00.
  EXPECT_EQ(read.keys[0], "uid:e1;RECURRENCE-ID=20080706T120000Z") << "not the key its series would have";
  EXPECT_EQ(read.notes, std::vector<std::string>{"event 1 (line 4) \"Moved\": an occurrence (RECURRENCE-ID) of a "
                                                 "series the file does not hold: imported as an item of its own"});
}

// A TZID is a zone's name, never a path: one that names a file, here a
// copy of a real zone, is a zone nobody knows.
TEST(IcalReader, AZoneIsLookedUpOnlyAmongZoneNames) {
  testing_support::TempDir temp;
  const std::filesystem::path zone = temp.Path() / "Tokyo";
  std::error_code error;
  // The error_code form does not throw when the system has no such file. The test still holds
  // then, as the two paths must be refused whether or not they lead to a zone.
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", zone, error);  // absent without tzdata: still names
  // A path that climbs to the root first, an absolute path, and a well-formed name that no zone
  // has. Had the copy been opened, 12:00 in Tokyo would be 03:00 UTC and show as 05:00 in Berlin,
  // so a start of 12:00 proves that no zone was applied.
  for (const std::string& tzid :
       std::vector<std::string>{"../../../../../.." + zone.string(), zone.string(), "No/Such_Zone"}) {
    const auto read =
        Read(Event("DTSTART;TZID=" + tzid + ":20080705T120000\r\nDTEND;TZID=" + tzid + ":20080705T130000\r\n"));
    ASSERT_EQ(read.items.size(), 1u) << tzid;
    EXPECT_EQ(read.items[0].at("Start"), Local(2008, 7, 5, 12)) << "read as device-local: " << tzid;
    // The note quotes at most 40 characters of the name and marks the cut with dots. Start and end
    // both use the zone, yet one note is expected.
    EXPECT_EQ(read.notes, std::vector<std::string>{"event 1 (line 4): TZID \"" + tzid.substr(0, 40) +
                                                   (tzid.size() > 40 ? "..." : "") +
                                                   "\" is no zone the file describes or the zone database knows: "
                                                   "its times are read as device-local times"})
        << "named once for the file";
  }
}

// A VTIMEZONE whose rules would expand into more changes than its text
// could describe is not expanded: its times are read by the zone
// database's zone of its name, or as device-local times.
TEST(IcalReader, AZoneThatWouldExpandWithoutBoundIsNotUsed) {
  auto zone = [](const std::string& tzid, const std::string& rule) {
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nRRULE:" + rule +
           "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
           "DTSTART:19700101T000000\r\nRRULE:" +
           rule + "\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  };
  // A yearly rule that names every month and every day, and so repeats on each day of the year. It
  // gets past the checks on frequency and on hours, so it takes the limit on the number of changes
  // to stop it.
  std::string everyDay = "FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYMONTHDAY=1";
  for (int day = 2; day <= 31; ++day) everyDay += "," + std::to_string(day);
  struct Case {
    std::string zone;
    std::string tzid;
    std::string start;
    std::string why;  // of the note
  };
  // For "Custom" there is no zone to fall back on, so 12:00 stays 12:00. For America/New_York the
  // zone database steps in: 12:00 is 16:00 UTC in July, which is 18:00 in Berlin.
  const Case cases[] = {
      {zone("Custom", "FREQ=SECONDLY"), "Custom", Local(2008, 7, 5, 12),
       "repeats a change FREQ=SECONDLY, where a zone's changes repeat yearly: its times are read as device-local "
       "times"},
      {zone("America/New_York", "FREQ=MINUTELY;INTERVAL=7"), "America/New_York", Local(2008, 7, 5, 18),
       "repeats a change FREQ=MINUTELY, where a zone's changes repeat yearly: the zone database's zone of that name "
       "is used"},
      {zone("Custom", "FREQ=YEARLY;BYHOUR=1,2"), "Custom", Local(2008, 7, 5, 12),
       "repeats a change more than once a day: its times are read as device-local times"},
      {zone("Custom", everyDay), "Custom", Local(2008, 7, 5, 12),
       "describes more changes of offset than a zone of its size could: its times are read as device-local times"},
  };
  for (const auto& c : cases) {
    // Two events use the rejected zone. The second must be read by the same fallback without
    // repeating the note, so the exact list below has one entry.
    const auto read = Read(c.zone + Event("DTSTART;TZID=" + c.tzid + ":20080705T120000\r\n") +
                           "BEGIN:VEVENT\r\nUID:e2\r\nDTSTART;TZID=" + c.tzid + ":20080706T120000\r\nEND:VEVENT\r\n");
    ASSERT_EQ(read.items.size(), 2u) << c.why;
    EXPECT_EQ(read.items[0].at("Start"), c.start) << c.why;
    EXPECT_EQ(read.notes, std::vector<std::string>{"event 1 (line 19): the VTIMEZONE \"" + c.tzid + "\" " + c.why})
        << "named once, by the first item that uses it";
  }
}

// Events are not enough to make a calendar: the last text holds a complete one, but without a
// VCALENDAR around it the reader answers false.
TEST(IcalReader, TextWithoutACalendarIsNotOne) {
  for (const std::string text : {"", "BEGIN:VCARD\r\nEND:VCARD\r\n", "random words",
                                 "BEGIN:VEVENT\r\nDTSTART:20080705T120000Z\r\nEND:VEVENT\r\n"}) {
    // The callback for notes is left off here, which the reader permits. The other two do nothing,
    // as only the return value is in question.
    const bool isCalendar = host::ReadCalendarItems(
        text, "UTC", [](const host::PimItem&, const std::string&) {}, [](const std::string&, const std::string&) {});
    EXPECT_FALSE(isCalendar) << text;
  }
}

}  // namespace

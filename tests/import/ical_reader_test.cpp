// iCalendar events and to-dos as appointments and tasks on a device in
// Berlin.

#include <gtest/gtest.h>

#include <vector>

#include "host/import/ical.h"
#include "host/store/pim/ole_date.h"
#include "tests/import/reader_support.h"

namespace {

// One reading's results. items and keys are filled by the same callback, so the same index in both
// means the same item. bad collects the refused components separately, and its indexes have no
// relation to the other two.
struct ReadItems {
  std::vector<std::map<std::string, std::string>> items;
  std::vector<std::string> keys;
  std::vector<std::string> bad;
  bool isCalendar = false;
};

// Wraps the components in a minimal calendar and reads it for a device in Berlin. The components
// must bring their own CRLF line ends, since nothing is put between them and END:VCALENDAR. Both
// callbacks write into the local result, which outlives the call.
ReadItems Read(const std::string& components) {
  ReadItems read;
  const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + components + "END:VCALENDAR\r\n";
  read.isCalendar = host::ReadCalendarItems(
      text, "Europe/Berlin",
      [&](const host::PimItem& item, const std::string& key) {
        read.items.push_back(import_tests::PropertiesOf(item));
        read.keys.push_back(key);
      },
      [&](const std::string& item, const std::string& why) { read.bad.push_back(item + ": " + why); });
  return read;
}

// Each event made here has the UID e1, so two of them in one calendar share it. A test that needs
// an event without a UID has to spell out the component itself.
std::string Event(const std::string& lines) { return "BEGIN:VEVENT\r\nUID:e1\r\n" + lines + "END:VEVENT\r\n"; }
std::string Todo(const std::string& lines) { return "BEGIN:VTODO\r\nUID:t1\r\n" + lines + "END:VTODO\r\n"; }

// Gives a local date and time in the text form the item properties are compared in. Leaving out
// the hour and minute means midnight, as date-only values need.
std::string Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return std::to_string(host::CivilToOleDate(host::CivilTime{year, month, day, hour, minute, 0, 0}));
}

// Each case reads one component alone and checks a single property of the resulting item, so a
// component appears twice where two of its properties matter.
TEST(IcalReader, TimesBecomeTheDevicesLocalTime) {
  struct Case {
    std::string component;
    std::string property;
    std::string value;
    const char* why;
  };
  // Berlin is two hours ahead of UTC in July and April 2008 and one hour ahead in January and on 1
  // March. So 08:00 in New York, 12:00 UTC in July, becomes 14:00, and 90 minutes after a 14:00
  // start is 15:30. The alarm fixed at 11:45 UTC is 15 minutes before the 12:00 start, and the
  // task due at 22:00 UTC on 15 April falls on midnight of the 16th.
  const Case cases[] = {
      {Event("DTSTART:20080705T120000Z\r\n"), "Start", Local(2008, 7, 5, 14), "UTC in summer: two hours ahead"},
      {Event("DTSTART:20080105T120000Z\r\n"), "Start", Local(2008, 1, 5, 13), "UTC in winter: one hour ahead"},
      {Event("DTSTART:20080705T120000\r\n"), "Start", Local(2008, 7, 5, 12), "a floating time stands as it is"},
      {Event("DTSTART;TZID=America/New_York:20080705T080000\r\n"), "Start", Local(2008, 7, 5, 14),
       "a zone the file does not describe, from the system's zones"},
      {Event("DTSTART:20080705T120000Z\r\nDURATION:PT90M\r\n"), "End", Local(2008, 7, 5, 15, 30),
       "a duration instead of an end"},
      {Event("DTSTART;VALUE=DATE:20080705\r\n"), "End", Local(2008, 7, 6), "an all-day event without an end: one day"},
      {Event("DTSTART;VALUE=DATE:20080705\r\n"), "AllDayEvent", "1", "a date start makes an all-day event"},
      {Event("DTSTART:20080705T120000Z\r\n"), "AllDayEvent", "0", "a time start does not"},
      {Event("DTSTART:20080705T120000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"),
       "ReminderMinutesBeforeStart", "60", "an alarm an hour before"},
      {Event("DTSTART:20080705T120000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20080705T114500Z\r\n"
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
    // This must be fatal, because the next lines index the first item. If the component was
    // refused, the message gives the reader's reason.
    ASSERT_EQ(read.items.size(), 1u) << c.why << ": " << (read.bad.empty() ? "" : read.bad[0]);
    const auto found = read.items[0].find(c.property);
    ASSERT_NE(found, read.items[0].end()) << c.why;
    EXPECT_EQ(found->second, c.value) << c.why;
  }
}

TEST(IcalReader, ATaskWithoutDatesHoldsTheStoresNoDate) {
  const auto read = Read(Todo("SUMMARY:Someday\r\n"));
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0].count("DueDate"), 0u) << "the store writes its no-date value for it";
  // Unlike the due date, the completion state is given even when the to-do says nothing of it.
  EXPECT_EQ(read.items[0].at("Complete"), "0");
}

// Three events give two keys. The second has the UID of the first and a RECURRENCE-ID, so it
// yields no item of its own. The third has no UID, and its key gets the "content:" prefix instead
// of "uid:".
TEST(IcalReader, KeysAndOccurrences) {
  const auto read = Read(Event("DTSTART:20080705T120000Z\r\nRRULE:FREQ=DAILY\r\n") +
                         Event("RECURRENCE-ID:20080706T120000Z\r\nDTSTART:20080706T130000Z\r\n") +
                         "BEGIN:VEVENT\r\nDTSTART:20080705T120000Z\r\nSUMMARY:no uid\r\nEND:VEVENT\r\n");
  ASSERT_EQ(read.keys.size(), 2u) << "a moved occurrence is part of its series";
  EXPECT_EQ(read.keys[0], "uid:e1");
  EXPECT_EQ(read.keys[1].rfind("content:", 0), 0u) << read.keys[1];
}

// Events are numbered from 1 and quoted with their summary. The refused first event does not keep
// the second from being read. rfind with position 0 tests for a prefix, which leaves the wording
// of the reason open.
TEST(IcalReader, BadItemsAreNamed) {
  const auto read = Read(Event("SUMMARY:No start\r\n") + Event("DTSTART:20080705T120000Z\r\nSUMMARY:Fine\r\n"));
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0].at("Subject"), "Fine");
  ASSERT_EQ(read.bad.size(), 1u);
  EXPECT_EQ(read.bad[0].rfind("event 1 \"No start\": ", 0), 0u) << read.bad[0];
}

TEST(IcalReader, TextWithoutACalendarIsNotOne) {
  // Empty text, another kind of object and plain words must all make the reader return false. The
  // callbacks do nothing, because only the return value is tested here.
  for (const std::string text : {"", "BEGIN:VCARD\r\nEND:VCARD\r\n", "random words"}) {
    const bool isCalendar = host::ReadCalendarItems(
        text, "UTC", [](const host::PimItem&, const std::string&) {}, [](const std::string&, const std::string&) {});
    EXPECT_FALSE(isCalendar) << text;
  }
}

}  // namespace

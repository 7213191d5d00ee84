// Phone backups as real phones write them: references XML does not allow,
// senders that are names, times beyond the device's range, long files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "host/import/line_counter.h"
#include "host/import/sms_xml.h"
#include "host/import/xml_references.h"
#include "host/time/civil_time.h"
#include "tests/import/reader_support.h"

namespace {

using import_tests::ReadBackup;
using import_tests::Text;

// Checks the phone backup reader on input that strict XML or the device's time range would rule
// out. DecodeXmlText is tested alone first, then whole backups go through ReadBackup, which keeps
// apart the items that were skipped and the notes on items that were kept. Sms makes a received
// message with a fixed date, so each caller writes just the attributes that matter to it. The last
// tests cover line numbers, in a long backup and in LineCounter directly.
std::string Sms(const std::string& attributes) { return "<sms type=\"1\" date=\"1204711200000\" " + attributes + "/>"; }

TEST(XmlText, ReferencesAsTheBackupsWriteThem) {
  struct Case {
    std::string raw;
    std::u16string text;
    std::vector<std::string> faults;
  };
  // Two halves join as 10000 + (D83C - D800) * 400 + (DF77 - DC00) = 1F377, all hexadecimal, where
  // 55356 is D83C and 57207 is DF77. In the run of three references the first half stays alone and
  // the second joins the third. The very long number does not fit 64 bits, so its value must not
  // wrap round into the valid range. The last literal is split because "\xDFe" would take the e as
  // another hexadecimal digit; its two bytes are not valid UTF-8 and are read as ü and ß.
  const Case cases[] = {
      {"Fish &amp; chips &lt;3 &quot;&apos;&gt;", u"Fish & chips <3 \"'>", {}},
      {"caf&#233; &#x20AC;5 &#X20ac;", u"café €5 €", {}},
      // One character beyond the BMP written as its two UTF-16 halves.
      {"Cheers &#55356;&#57207;!", u"Cheers \U0001F377!", {}},
      {"&#xD83D;&#xDE00;", u"\U0001F600", {}},
      {"&#128512;", u"\U0001F600", {}},
      {"cut &#55356; off", u"cut \uFFFD off", {"\"&#55356;\" is a lone surrogate, kept as U+FFFD"}},
      {"&#57207;", u"\uFFFD", {"\"&#57207;\" is a lone surrogate, kept as U+FFFD"}},
      {"&#55356;&#55356;&#57207;", u"\uFFFD\U0001F377", {"\"&#55356;\" is a lone surrogate, kept as U+FFFD"}},
      {"&#55356;&amp;", u"\uFFFD&", {"\"&#55356;\" is a lone surrogate, kept as U+FFFD"}},
      {"before&#0;after", u"beforeafter", {"\"&#0;\" is a NUL character, dropped"}},
      {"&#x0;&#0000;", u"", {"\"&#x0;\" is a NUL character, dropped", "\"&#0000;\" is a NUL character, dropped"}},
      {"&#1114112;", u"\uFFFD", {"\"&#1114112;\" is beyond U+10FFFF, kept as U+FFFD"}},
      {"&#99999999999999999999999;", u"\uFFFD", {"\"&#99999999999999999999999;\" is beyond U+10FFFF, kept as U+FFFD"}},
      // What begins no reference stays as written.
      {"a&unknown;b & &#; &#x; &#12a; &", u"a&unknown;b & &#; &#x; &#12a; &", {}},
      {"Gr\xFC\xDF"
       "e &amp; more",
       u"Grüße & more",
       {}},
  };
  for (const auto& c : cases) {
    // A new list for each case, so faults of an earlier one cannot appear in the comparison.
    std::vector<std::string> faults;
    EXPECT_EQ(host::DecodeXmlText(c.raw, faults), c.text) << c.raw;
    EXPECT_EQ(faults, c.faults) << c.raw;
  }
}

TEST(PhoneBackup, TextsKeptWholeWhatCannotBeKeptNamed) {
  const auto backup = ReadBackup("<smses>\n" + Sms("address=\"1\" body=\"Wine? &#55356;&#57207;\"") + "\n" +
                                 Sms("address=\"2\" body=\"Code &#0;4711, valid until 5pm&#10;Thanks\"") + "\n" +
                                 Sms("address=\"3\" body=\"half &#55356; &#0;\" contact_name=\"Bo &#55357;\"") +
                                 "\n"
                                 "<mms date=\"1204711200000\" msg_box=\"1\" address=\"4\"><parts>"
                                 "<part ct=\"text/plain\" text=\"&#55357;&#56832; from the lake\"/></parts></mms>\n"
                                 "</smses>");
  ASSERT_TRUE(backup.isBackup) << backup.why;
  EXPECT_TRUE(backup.bad.empty()) << "no message is skipped";
  ASSERT_EQ(backup.messages.size(), 4u);
  EXPECT_EQ(Text(backup.messages[0].item.record.subject), "Wine? \U0001F377") << "a surrogate pair joined";
  EXPECT_EQ(Text(backup.messages[1].item.record.subject), "Code 4711, valid until 5pm\nThanks")
      << "the text after a NUL kept";
  // The blank between the two references is kept and the NUL after it is dropped, so the subject
  // ends in a blank.
  EXPECT_EQ(Text(backup.messages[2].item.record.subject), "half \uFFFD ");
  EXPECT_EQ(Text(backup.messages[2].item.record.senderName), "Bo \uFFFD");
  EXPECT_EQ(Text(backup.messages[3].item.record.subject), "\U0001F600 from the lake");
  // An item gets one note, which quotes one fault and counts the others. The third sms has three:
  // one in contact_name and two in body, hence "and 2 more". contact_name is the one quoted
  // although body is written before it. Joined pairs are no fault, so the first sms and the mms
  // have no note.
  EXPECT_EQ(backup.notes, (std::vector<std::string>{
                              "sms 2 (line 3): body: \"&#0;\" is a NUL character, dropped",
                              "sms 3 (line 4): contact_name: \"&#55357;\" is a lone surrogate, kept as U+FFFD "
                              "(and 2 more)",
                          }));
}

// "(Unknown)" and "null" both mean that there is no contact name. The address then serves as the
// name, but only if it is not a phone number.
TEST(PhoneBackup, ASenderThatIsANameIsKeptAsTheName) {
  const auto backup = ReadBackup("<smses>" + Sms("address=\"DHL\" contact_name=\"(Unknown)\" body=\"Parcel\"") +
                                 Sms("address=\"+15551234567\" contact_name=\"null\" body=\"Hi\"") +
                                 Sms("address=\"INFO\" contact_name=\"Ann Lee\" body=\"x\"") +
                                 "<sms type=\"2\" date=\"1204711200000\" address=\"Vodafone\" body=\"STOP\"/>"
                                 "</smses>");
  ASSERT_TRUE(backup.isBackup) << backup.why;
  ASSERT_EQ(backup.messages.size(), 4u);
  const auto& parcel = backup.messages[0].item.record;
  EXPECT_EQ(Text(parcel.senderName), "DHL") << "an alphanumeric sender id";
  EXPECT_EQ(Text(parcel.sender), "DHL") << "the address as given";
  EXPECT_EQ(Text(backup.messages[1].item.record.senderName), "(none)") << "a number is no name";
  EXPECT_EQ(Text(backup.messages[2].item.record.senderName), "Ann Lee") << "the contact's name comes first";
  ASSERT_EQ(backup.messages[3].item.recipients.size(), 1u);
  EXPECT_EQ(Text(backup.messages[3].item.recipients[0].name), "Vodafone") << "a recipient that is a name";
  EXPECT_EQ(Text(backup.messages[3].item.recipients[0].address), "Vodafone");
}

TEST(PhoneBackup, ATimeTheDeviceCannotHoldIsNamedAndItsItemSkipped) {
  // The first millisecond of the year after the last one the device holds, so one less is the
  // latest time that must still be accepted.
  const int64_t afterLastMs = host::CivilToUnixSeconds(host::CivilTime{host::kLastDeviceYear + 1, 1, 1}) * 1000;
  const std::string last = std::to_string(afterLastMs - 1);
  // The first date already overflows a signed 64-bit count of 100-nanosecond ticks when multiplied
  // by 10,000. The second gives 9.22e18, which still fits, and passes the limit only when the
  // years from 1601 to 1970 are added. The third is one millisecond before 1601. The two calls
  // begin at the last valid time: one second more is too much, a duration of 0 is not.
  const auto backup = ReadBackup(
      "<smses>\n"
      "<sms type=\"1\" address=\"1\" body=\"a\" date=\"1125899906842624\"/>\n"
      "<sms type=\"1\" address=\"1\" body=\"b\" date=\"922000000000000\"/>\n"
      "<sms type=\"1\" address=\"1\" body=\"c\" date=\"-11644473600001\"/>\n"
      "<sms type=\"1\" address=\"1\" body=\"last\" date=\"" +
      last +
      "\"/>\n"
      "<call type=\"1\" number=\"1\" duration=\"1\" date=\"" +
      last +
      "\"/>\n"
      "<call type=\"1\" number=\"1\" duration=\"0\" date=\"" +
      last +
      "\"/>\n"
      "</smses>");
  ASSERT_TRUE(backup.isBackup) << backup.why;
  // The years are written out here, so a change of kLastDeviceYear needs a change of this text as
  // well.
  const std::string range = " is a time the device cannot hold (it holds the years 1601 to 30827)";
  EXPECT_EQ(backup.bad, (std::vector<std::string>{
                            "sms 1 (line 2): date \"1125899906842624\"" + range,
                            "sms 2 (line 3): date \"922000000000000\"" + range,
                            "sms 3 (line 4): date \"-11644473600001\"" + range,
                            "call 1 (line 6): duration \"1\" ends the call after the last time the device can hold",
                        }));
  ASSERT_EQ(backup.messages.size(), 1u);
  EXPECT_EQ(backup.messages[0].item.record.delivered->ticks,
            host::DeviceTimeOfUnixMilliseconds(afterLastMs - 1)->ticks);
  ASSERT_EQ(backup.calls.size(), 1u);
  EXPECT_EQ(backup.calls[0].end.ticks, backup.calls[0].start.ticks);
}

// Every row is bad, so a line number is needed 150,000 times in a file of about 7 MB. Counting
// from the start for each row would make the test run very long.
TEST(PhoneBackup, EveryBadRowOfALongBackupNamedByItsLine) {
  constexpr int kRows = 150'000;
  std::string xml = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"150000\">\n";
  for (int row = 0; row < kRows; ++row) xml += "  <sms address=\"1\" date=\"1\" type=\"0\" body=\"x\" />\n";
  xml += "</smses>\n";
  const auto backup = ReadBackup(xml);
  ASSERT_TRUE(backup.isBackup) << backup.why;
  // Each bad row is reported by itself; the list is neither cut short nor summed up.
  ASSERT_EQ(backup.bad.size(), static_cast<std::size_t>(kRows));
  const std::string why = ": type \"0\" is none of 1 to 6";
  EXPECT_EQ(backup.bad.front(), "sms 1 (line 3)" + why);
  // The XML declaration and the root element take two lines, so row n stands on line n + 2.
  EXPECT_EQ(backup.bad[74'999], "sms 75000 (line 75002)" + why);
  EXPECT_EQ(backup.bad.back(), "sms 150000 (line 150002)" + why);
}

TEST(LineCounter, EachByteReadOnceInTheOrderOfTheFile) {
  const std::string text = "one\ntwo\n\nfour";
  host::LineCounter lines(text);
  // Offset 3 is the first line break, which still belongs to the line it ends. Offset 8 is the
  // empty third line, 13 is the end of the text, and 99 lies beyond it and gives the last line.
  const std::pair<std::size_t, int64_t> asked[] = {{0, 1}, {3, 1}, {4, 2}, {8, 3}, {9, 4}, {13, 4}, {99, 4}};
  for (const auto& [offset, line] : asked) EXPECT_EQ(lines.LineAt(offset), line) << offset;
  // Checked before the offsets that go backwards, as those may read bytes again. The offset of 99
  // must not have added to the count of 13.
  EXPECT_EQ(lines.BytesRead(), text.size()) << "counting forward reads each byte once";
  EXPECT_EQ(lines.LineAt(5), 2) << "back again";
  EXPECT_EQ(lines.LineAt(0), 1);
}

}  // namespace

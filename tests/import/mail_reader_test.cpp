// Mail messages as store messages, and phone backups as text messages and
// calls.

#include <gtest/gtest.h>

#include <vector>

#include "base/text.h"
#include "host/import/html_text.h"
#include "host/import/mail_folders.h"
#include "host/import/mbox.h"
#include "host/import/mime_message.h"
#include "host/import/sms_xml.h"
#include "host/time/civil_time.h"
#include "tests/import/reader_support.h"

namespace {

using import_tests::ReadBackup;
using import_tests::Text;

// Feeds short literal texts to the readers of mail messages, HTML bodies, folder names, phone
// backups and mailboxes, and compares what comes out field by field. ReadBox gathers what
// ReadMailbox hands to its callbacks into a Mailbox, and Subjects reduces that to the list by
// which a wrong split shows. Optional texts go through Text, so a field that is not set compares
// as "(none)". Utc builds the expected times from a calendar date, to be compared as ticks with
// the reader's.
FileTime Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  // The calendar conversion counts seconds and the file time conversion takes milliseconds, hence
  // the factor 1000.
  return host::UnixMillisecondsToFileTime(
      host::CivilToUnixSeconds(host::CivilTime{year, month, day, hour, minute, second, 0}) * 1000);
}

// One message that holds a case for each decoding step: encoded words in two charsets, a zone
// other than UTC, a recipient group, and three parts of which only the first is the body. The
// parts are separated by the boundary "b". The last part has neither a file name nor a
// disposition, so it shows what happens to an attachment nobody named.
constexpr const char* kMultipart =
    "Message-ID: <m1@example.com>\r\n"
    "Date: Wed, 05 Mar 2008 15:30:12 +0100\r\n"
    "From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <jm@example.de>\r\n"
    "To: Ann <ann@example.com>, Friends: bo@example.com, cy@example.com;\r\n"
    "Cc: dee@example.com\r\n"
    "Subject: =?UTF-8?Q?Caf=C3=A9?= plans\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
    "\r\n"
    "--b\r\n"
    "Content-Type: text/plain; charset=ISO-8859-1\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Gr=FC=DFe\r\n"
    "--b\r\n"
    "Content-Type: application/octet-stream\r\n"
    "Content-Disposition: attachment; filename*=UTF-8''%C3%BCbersicht.bin\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "AAEC/w==\r\n"
    "--b\r\n"
    "Content-Type: image/png\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "iVBORw==\r\n"
    "--b--\r\n";

// The fallback time passed in is the zero FileTime, so a delivery time taken from it and not from
// the Date header would fail the comparison below.
TEST(MailReader, AMultipartMessage) {
  std::string why;
  const auto parsed = host::ParseMessage(kMultipart, FileTime{}, why);
  ASSERT_TRUE(parsed) << why;
  const auto& record = parsed->item.record;
  EXPECT_EQ(Text(record.subject), "Café plans") << "an encoded word in UTF-8";
  EXPECT_EQ(Text(record.senderName), "Jürgen Müller") << "an encoded word in ISO-8859-1";
  EXPECT_EQ(Text(record.sender), "jm@example.de");
  // Stops the test here when there is no time, since the next line dereferences the optional.
  ASSERT_TRUE(record.delivered);
  // 15:30:12 at +0100 is one hour ahead of UTC, which gives 14:30:12.
  EXPECT_EQ(record.delivered->ticks, Utc(2008, 3, 5, 14, 30, 12).ticks) << "the Date header in UTC";
  // In ISO-8859-1 the byte FC is ü and DF is ß. The line break before the next boundary belongs to
  // the boundary, so the body ends without one.
  EXPECT_EQ(Text(record.body), "Grüße") << "the text part, quoted-printable in its charset";
  // The whole input is compared, encoded headers and boundaries included, so a parser that tidies
  // the text before storing it fails here.
  EXPECT_EQ(record.mime, std::string(kMultipart)) << "the message's text as it came";
  // The key holds the id without its angle brackets, behind a prefix that tells it from a key made
  // of the content.
  EXPECT_EQ(parsed->key, "message-id:m1@example.com");
  std::vector<std::string> recipients;
  // Name and address are joined into one string, so a single comparison checks both of them and
  // the order. The group's own name, "Friends", must not turn up as a recipient.
  for (const auto& r : parsed->item.recipients) recipients.push_back(Text(r.name) + " <" + Text(r.address) + ">");
  EXPECT_EQ(recipients, (std::vector<std::string>{"Ann <ann@example.com>", "(none) <bo@example.com>",
                                                  "(none) <cy@example.com>", "(none) <dee@example.com>"}))
      << "To with its group opened, then Cc";
  // Two, because the text part became the body and is not listed again as an attachment. The size
  // is asserted before the elements are indexed.
  ASSERT_EQ(parsed->item.attachments.size(), 2u);
  EXPECT_EQ(Text(parsed->item.attachments[0].name), "übersicht.bin") << "a file name in RFC 2231 form";
  // The bytes include a zero and FF, so data that passed through a text conversion or a
  // zero-terminated string would not compare equal.
  EXPECT_EQ(parsed->item.attachments[0].data, (std::vector<uint8_t>{0x00, 0x01, 0x02, 0xFF})) << "base64 decoded";
  EXPECT_EQ(Text(parsed->item.attachments[1].name), "(none)") << "a part without a name is still kept";
}

// A message may lack both headers: the time then comes from the caller, and the key from the
// message's text.
TEST(MailReader, WithoutDateOrMessageId) {
  std::string why;
  const std::string raw = "From: a@example.com\r\nSubject: s\r\n\r\nbody\r\n";
  const auto parsed = host::ParseMessage(raw, FileTime{12345}, why);
  ASSERT_TRUE(parsed) << why;
  // The tick count is an arbitrary small number, so equality shows the caller's time is passed on
  // unchanged.
  EXPECT_EQ(parsed->item.record.delivered->ticks, 12345u) << "the time the caller gives";
  // A search limited to position 0 tests for a prefix. What follows it is not fixed by this test.
  EXPECT_EQ(parsed->key.rfind("content:", 0), 0u);
  // The second call gives another fallback time, 1 in place of 12345. The key must not depend on
  // it, or the same message would get a new key whenever the caller's time changed.
  EXPECT_EQ(host::ParseMessage(raw, FileTime{1}, why)->key, parsed->key) << "the same text, the same key";
}

// The three texts are nothing at all, a line without a header, and binary data. Each must be
// refused with a reason.
TEST(MailReader, TextThatIsNoMessage) {
  for (const std::string raw : {"", "just words\n", "\x89PNG\r\n\x1a\n"}) {
    // Declared inside the loop, so a reason left by an earlier text cannot satisfy the check for a
    // later one.
    std::string why;
    EXPECT_FALSE(host::ParseMessage(raw, FileTime{}, why)) << raw;
    EXPECT_FALSE(why.empty());
  }
}

TEST(HtmlText, TextOfAnHtmlBody) {
  struct Case {
    std::string html;
    std::string text;
  };
  // Some results are easy to break. Style and script contents vanish, and only the matching end
  // tag ends them: "</styles>" does not, so "a</styles>b" is dropped whole and "c" remains. A
  // removed script still separates words, giving "A B". An ampersand that begins no known entity
  // stays as written. 1114112 is hexadecimal 110000, one beyond the last code point, and becomes
  // U+FFFD, while 10FFFF itself is kept.
  const Case cases[] = {
      {"<p>One</p><p>Two</p>", "One\r\nTwo"},
      {"<b>bold</b>   and\n\n plain", "bold and plain"},
      {"<style>p {color: red}</style><script>var x = '<p>';</script>Shown", "Shown"},
      {"<!-- <p>hidden</p> -->Seen", "Seen"},
      {"Fish &amp; chips &lt;3 &#233;&#x20AC;", "Fish & chips <3 é€"},
      {"a&unknown;b &", "a&unknown;b &"},
      {"line<br>break", "line\r\nbreak"},
      {"unclosed <tag", "unclosed"},
      {"<STYLE type=text/css>P {}</Style >A<Script>x</SCRIPT>B", "A B"},
      {"<style>a</styles>b</style>c", "c"},
      {"<style>never closed <p>text", ""},
      {"&#x10FFFF;&#1114112;", "\xF4\x8F\xBF\xBF\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::HtmlToText(c.html), c.text) << c.html;
}

// Bodies whose every tag or entity would make a reader look at the whole rest
// of the body again: the text comes out whole, the reading stays linear.
TEST(HtmlText, ManyTagsAndEntities) {
  // The spelling alternates between upper and lower case, so finding the end tag has to ignore
  // case for every other element. The 100,000 elements of 15 characters make 1.5 million
  // characters. No time is measured: a reader that rescans the rest for each tag shows as a very
  // long run, not as a failed expectation.
  std::string styles;
  for (int i = 0; i < 100'000; ++i) styles += i % 2 ? "<style></style>" : "<STYLE></STYLE>";
  EXPECT_EQ(host::HtmlToText(styles + "<p>after the styles"), "after the styles");
  // The only semicolon is the very last character. Looking for it from each ampersand would take
  // about 200,000 times 100,000, or 20 billion, steps.
  const std::string ampersands(200'000, '&');
  EXPECT_EQ(host::HtmlToText(ampersands + "&amp;"), ampersands + "&") << "no entity but the last";
}

// Mail programs name the same folders differently, and MapToStandardFolder turns such names into
// the store's own.
TEST(MailFolders, UsualNamesOfTheStandardFolders) {
  struct Case {
    std::u16string given;
    // Empty when the name stands for no standard folder.
    std::optional<std::u16string> mapped;
  };
  // Only the beginning of a path is mapped, in any letter case, and what lies below it is kept:
  // "Sent\2019" becomes "Sent Items\2019". A whole path element has to match, so "Sentinel" is not
  // "Sent", and "Work\Sent" stays unmapped because the name is not at the top. The "[Gmail]" level
  // is dropped before a known name, with either separator, but stands for nothing by itself.
  const Case cases[] = {
      {u"Sent", u"Sent Items"},
      {u"Sent Messages", u"Sent Items"},
      {u"sent mail", u"Sent Items"},
      {u"[Gmail]/Sent Mail", u"Sent Items"},
      {u"[Gmail]\\Sent Mail", u"Sent Items"},  // a Maildir++ ".[Gmail].Sent Mail"
      {u"[Google Mail]/Bin", u"Deleted Items"},
      {u"Trash", u"Deleted Items"},
      {u"Deleted Messages", u"Deleted Items"},
      {u"Bin", u"Deleted Items"},
      {u"Drafts", u"Drafts"},
      {u"Outbox", u"Outbox"},
      {u"INBOX", u"Inbox"},
      {u"iNbOx", u"Inbox"},
      {u"Sent Items", u"Sent Items"},
      {u"INBOX\\Work", u"Inbox\\Work"},
      {u"Sent\\2019", u"Sent Items\\2019"},
      {u"[Gmail]\\Trash\\Old", u"Deleted Items\\Old"},
      {u"Work", std::nullopt},
      {u"Sentinel", std::nullopt},
      {u"[Gmail]/All Mail", std::nullopt},
      {u"[Gmail]", std::nullopt},
      {u"Work\\Sent", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(host::MapToStandardFolder(c.given), c.mapped) << Utf16ToUtf8(c.given);
  // Unlike the mapping, this check compares case and takes no subfolders, so a foreign name has to
  // be mapped before it is asked about.
  EXPECT_TRUE(host::IsSearchedFolder(u"Deleted Items"));
  EXPECT_FALSE(host::IsSearchedFolder(u"Inbox\\Work"));
  EXPECT_FALSE(host::IsSearchedFolder(u"inbox")) << "the store's own name only";
}

// The direction of a message decides its folder and whether its address is the sender or a
// recipient. The sms elements state it in "type", the mms element in "msg_box".
TEST(PhoneBackup, MessagesByDirection) {
  const auto backup = ReadBackup(
      "<smses>\n"
      "<sms address=\"111\" date=\"1204711200000\" type=\"1\" body=\"in\" contact_name=\"Ann\" read=\"1\"/>\n"
      "<sms address=\"222\" date=\"1204711200000\" type=\"2\" body=\"out\" contact_name=\"(Unknown)\"/>\n"
      "<sms address=\"333\" date=\"1204711200000\" type=\"3\" body=\"draft\"/>\n"
      "<mms date=\"1204711200000\" msg_box=\"2\" address=\"444~555\"><parts><part ct=\"text/plain\" text=\"a\"/>"
      "<part ct=\"image/jpeg\" text=\"null\"/><part ct=\"text/plain\" text=\"b\"/></parts>"
      "<addrs><addr address=\"999\" type=\"137\"/><addr address=\"444\" type=\"151\"/></addrs></mms>\n"
      "</smses>");
  ASSERT_TRUE(backup.isBackup) << backup.why;
  // Both kinds arrive through one callback in the order of the file, so the mms is the fourth.
  ASSERT_EQ(backup.messages.size(), 4u);
  const auto& in = backup.messages[0];
  EXPECT_EQ(Utf16ToUtf8(in.folder), "Inbox");
  EXPECT_EQ(Text(in.item.record.sender), "111");
  EXPECT_EQ(Text(in.item.record.senderName), "Ann");
  // The text of an sms is also its subject, as the format gives it no other.
  EXPECT_EQ(Text(in.item.record.subject), "in");
  EXPECT_EQ(in.item.record.delivered->ticks, Utc(2008, 3, 5, 10, 0).ticks);
  // The flags are compared as a whole, so an additional bit would fail too.
  EXPECT_EQ(*in.item.record.flags, host::kMessageRead);
  const auto& out = backup.messages[1];
  EXPECT_EQ(Utf16ToUtf8(out.folder), "Sent Items");
  EXPECT_EQ(Text(out.item.record.sender), "(none)") << "a sent message has no sender";
  ASSERT_EQ(out.item.recipients.size(), 1u);
  EXPECT_EQ(Text(out.item.recipients[0].address), "222");
  EXPECT_EQ(Text(out.item.recipients[0].name), "(none)") << "\"(Unknown)\" is no name";
  EXPECT_EQ(Utf16ToUtf8(backup.messages[2].folder), "Drafts");
  EXPECT_EQ(*backup.messages[2].item.record.flags, 0x8) << "not sent";
  const auto& mms = backup.messages[3];
  // The image part has the text "null", which must not get between "a" and "b".
  EXPECT_EQ(Text(mms.item.record.subject), "a\r\nb") << "the text parts only";
  // The addrs list names two addresses, and the one of type 137 comes first. The recipient must be
  // picked by its type, not by its position. at() throws when the list is empty, which fails the
  // test without reading past its end.
  EXPECT_EQ(Text(mms.item.recipients.at(0).address), "444") << "the recipient address of a sent one";
  // Both messages have the same date, so the time alone cannot be the key.
  EXPECT_NE(backup.messages[0].key, backup.messages[1].key);
}

// The backup's call types are reduced to three directions: incoming, outgoing, and 0 for a call
// nobody answered, which covers types 3 and 5.
TEST(PhoneBackup, CallsOfEveryType) {
  const auto backup = ReadBackup(
      "<calls>"
      "<call number=\"1\" duration=\"65\" date=\"1209862790000\" type=\"1\" contact_name=\"Ann\"/>"
      "<call number=\"2\" duration=\"10\" date=\"1209862790000\" type=\"2\"/>"
      "<call number=\"3\" duration=\"0\" date=\"1209862790000\" type=\"3\"/>"
      "<call number=\"4\" duration=\"0\" date=\"1209862790000\" type=\"5\"/>"
      "</calls>");
  ASSERT_TRUE(backup.isBackup) << backup.why;
  ASSERT_EQ(backup.calls.size(), 4u);
  EXPECT_EQ(backup.calls[0].direction, 1) << "incoming";
  EXPECT_EQ(backup.calls[1].direction, 2) << "outgoing";
  EXPECT_EQ(backup.calls[2].direction, 0) << "missed";
  EXPECT_EQ(backup.calls[3].direction, 0) << "a rejected call was not answered";
  EXPECT_EQ(backup.calls[0].start.ticks, Utc(2008, 5, 4, 0, 59, 50).ticks);
  // 65 seconds after 0:59:50 is 1:00:55, so the sum has to carry into both the minute and the
  // hour.
  EXPECT_EQ(backup.calls[0].end.ticks, Utc(2008, 5, 4, 1, 0, 55).ticks) << "start and duration";
  EXPECT_EQ(Text(backup.calls[0].name), "Ann");
}

// A bad element costs only itself: it is reported, and reading goes on with the next.
TEST(PhoneBackup, BadItemsAreNamedByLine) {
  const auto backup = ReadBackup(
      "<smses>\n"
      "<sms address=\"1\" date=\"soon\" type=\"1\" body=\"x\"/>\n"
      "<sms address=\"1\" date=\"1\" type=\"9\" body=\"x\"/>\n"
      "<sms address=\"1\" date=\"1\" type=\"1\" body=\"fine\"/>\n"
      "<call number=\"1\" date=\"1\" type=\"1\" duration=\"-4\"/>\n"
      "</smses>");
  ASSERT_TRUE(backup.isBackup);
  // The good row has the date "1", one millisecond after the start of 1970, which is a valid time.
  EXPECT_EQ(backup.messages.size(), 1u);
  // Lines count from 1, with the root element on the first. Bad rows count too, so the second is
  // "sms 2", and calls have a count of their own, so the call after three messages is "call 1".
  // Comparing the whole list also fixes the order and shows that the good row is not in it.
  EXPECT_EQ(backup.bad, (std::vector<std::string>{"sms 1 (line 2): date \"soon\" is not a time",
                                                  "sms 2 (line 3): type \"9\" is none of 1 to 6",
                                                  "call 1 (line 5): duration \"-4\" is not a number of seconds"}));
}

// The right root is not enough when the file breaks off inside a tag, nor is well-formed XML with
// another root. Each refusal has to carry a reason.
TEST(PhoneBackup, NotABackup) {
  for (const std::string xml : {"", "<smses><sms", "<contacts/>", "plain text"}) {
    const auto backup = ReadBackup(xml);
    EXPECT_FALSE(backup.isBackup) << xml;
    EXPECT_FALSE(backup.why.empty()) << xml;
  }
}

// What one run of ReadMailbox hands out: the messages read, the ones it could not read as "item:
// why", and whether the text is a mailbox at all.
struct Mailbox {
  std::vector<host::ParsedMessage> messages;
  std::vector<std::string> bad;
  bool isMbox = false;
};

// The callbacks fill the box while ReadMailbox runs, and its result is stored after that.
// FileTime{7} is the time given for messages that have no Date header, a value a test can
// recognize.
Mailbox ReadBox(const std::string& text) {
  Mailbox box;
  box.isMbox = host::ReadMailbox(
      text, -1, FileTime{7},
      [&](const host::ParsedMessage& m) {
        box.messages.push_back(m);
        return true;
      },
      [&](const std::string& item, const std::string& why) { box.bad.push_back(item + ": " + why); });
  return box;
}

TEST(MailboxReader, EachMessageWithItsOwnText) {
  // The text ends right after "body", because the empty line before the next "From " line is added
  // separately below and must not be stored. The ">" before "From" is part of the text and stays
  // in it.
  const std::string first = "Subject: one\nStatus: RO\n\n>From here on\nbody\n";
  const std::string second = "Subject: two\n\nsecond body\n";
  const auto box =
      ReadBox("From a@x Wed Mar  5 14:30:12 2008\n" + first + "\nFrom b@x Thu Mar  6 10:00:00 2008\n" + second);
  ASSERT_TRUE(box.isMbox);
  ASSERT_EQ(box.messages.size(), 2u);
  EXPECT_EQ(box.messages[0].item.record.mime, first) << "from its first header to the blank line before the next";
  EXPECT_EQ(box.messages[1].item.record.mime, second);
  EXPECT_EQ(*box.messages[0].item.record.flags, host::kMessageRead) << "Status: R";
  // Without a Status header no flag is set, so the message counts as unread.
  EXPECT_EQ(*box.messages[1].item.record.flags, 0);
  // The date in the "From " line, 6 March 2008, is not used as the delivery time.
  EXPECT_EQ(box.messages[1].item.record.delivered->ticks, 7u) << "no Date header: the file's time";
  EXPECT_NE(box.messages[0].key, box.messages[1].key);
}

// A message without a subject still gives an entry, "(none)", so the length of the list is the
// number of messages.
std::vector<std::string> Subjects(const Mailbox& box) {
  std::vector<std::string> subjects;
  for (const auto& m : box.messages) subjects.push_back(Text(m.item.record.subject));
  return subjects;
}

// A "From " line begins a message only after an empty line and with a
// sender and a date; any other stays in the body it is part of.
TEST(MailboxReader, WhereMessagesBegin) {
  struct Case {
    std::string mailbox;
    std::vector<std::string> subjects;
    const char* why;
  };
  // It ends without an empty line, so each case decides for itself: adding "\nFrom" puts one
  // before the separator, adding "From" does not.
  const std::string first = "From a@x Wed Mar  5 14:30:12 2008\nSubject: one\n\nbody\n";
  // The checks after the loop pick the first and the seventh case by index, so a new case belongs
  // at the end.
  const Case cases[] = {
      {first + "\nFrom here on it is body\n\nFrom b@x Thu Mar  6 10:00:00 2008\nSubject: two\n\nx\n",
       {"one", "two"},
       "a body line after an empty line, with no date"},
      {first + "From b@x Thu Mar  6 10:00:00 2008\nSubject: two\n\nx\n",
       {"one"},
       "a separator without an empty line before it"},
      {first + "\nFrom - Mon Jan 01 00:00:00 2000\nSubject: two\n\nx\n", {"one", "two"}, "no sender address"},
      {first + "\nFrom 1234@xxx Sat Jan 04 22:12:34 +0000 2020\nSubject: two\n\nx\n",
       {"one", "two"},
       "a zone before the year"},
      {first + "\nFrom a@x Tue, 12 Mar 2019 10:00:00 +0000\nSubject: two\n\nx\n",
       {"one", "two"},
       "the date as in a Date header"},
      {first + "\nFrom a@x at 10:00 in 2019\nSubject: two\n\nx\n", {"one"}, "a time and a year but no month"},
      {"From a@x Wed Mar  5 14:30:12 2008\r\nSubject: one\r\n\r\nbody\r\n\r\n"
       "From b@x Thu Mar  6 10:00:00 2008\r\nSubject: two\r\n\r\nx\r\n",
       {"one", "two"},
       "lines ending in CR LF"},
  };
  for (const auto& c : cases) {
    const auto box = ReadBox(c.mailbox);
    ASSERT_TRUE(box.isMbox) << c.why;
    EXPECT_EQ(Subjects(box), c.subjects) << c.why;
    // A "From " line that begins no message is ordinary text and must not be reported as a bad
    // one.
    EXPECT_TRUE(box.bad.empty()) << c.why;
  }
  const auto box = ReadBox(cases[0].mailbox);
  // The empty line inside the body is kept, and the one before the real separator is dropped.
  EXPECT_EQ(Text(box.messages[0].item.record.body), "body\n\nFrom here on it is body\n") << "kept in its message";
  const auto crlf = ReadBox(cases[6].mailbox);
  EXPECT_EQ(Text(crlf.messages[0].item.record.body), "body\r\n")
      << "the empty line before the next message is not its text";
}

// The reader reports an unreadable message and picks up again at the next "From " line.
TEST(MailboxReader, AMessageThatCannotBeReadIsNamedByItsLine) {
  const auto box = ReadBox(
      "From a@x Wed Mar  5 14:30:12 2008\nSubject: one\n\nbody\n\n"   // lines 1-5
      "From b@x Thu Mar  6 10:00:00 2008\n\n"                         // 6-7: no headers, no text
      "From c@x Thu Mar  6 11:00:00 2008\nno header at all\n\n"       // 8-10
      "From d@x Thu Mar  6 12:00:00 2008\nSubject: four\n\nlast\n");  // 11-
  ASSERT_TRUE(box.isMbox);
  EXPECT_EQ(Subjects(box), (std::vector<std::string>{"one", "four"})) << "the messages after a bad one are read";
  ASSERT_EQ(box.bad.size(), 2u);
  EXPECT_EQ(box.bad[0].rfind("message 2 (line 6): not a mail message", 0), 0u) << box.bad[0];
  EXPECT_EQ(box.bad[1].rfind("message 3 (line 8): not a mail message", 0), 0u) << box.bad[1];
}

// A mailbox without messages is valid, but text that begins with anything other than a "From "
// line is not one.
TEST(MailboxReader, WhatIsAndIsNotAMailbox) {
  EXPECT_TRUE(ReadBox("").isMbox) << "an empty mailbox";
  EXPECT_TRUE(ReadBox("\n\n").isMbox) << "blank lines only";
  EXPECT_FALSE(ReadBox("Subject: x\n\nbody\n").isMbox) << "a message without a From line";
  EXPECT_FALSE(ReadBox("\x89PNG\r\n").isMbox);
}

}  // namespace

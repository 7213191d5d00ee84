// vCard cards as contacts: the content-line spellings of the three versions.

#include <gtest/gtest.h>

#include <vector>

#include "host/import/vcard.h"
#include "host/store/pim/ole_date.h"
#include "tests/import/reader_support.h"

namespace {

// Turns vCard texts into contacts and checks which property each spelling ends in, which key a
// card gets, and what is reported. Read runs ReadContacts and sorts its callbacks into this
// struct, with every property already turned into text by PropertiesOf. Skipped cards go to the
// bad list, while notes belong to cards that were kept. Card and Date build the input and the
// expected dates. The later tests cover damaged cards, contacts that are full, very large cards
// and texts that are no vCard.
struct ReadCards {
  std::vector<std::map<std::string, std::string>> contacts;
  std::vector<std::string> keys;
  std::vector<std::string> bad;    // "item: why"
  std::vector<std::string> notes;  // "item: note", of kept cards
  bool isVcard = false;
};

// A contact and its key are added in the same callback, so the same index in both lists means the
// same card. That index is not the card's number in the file once a bad card has been skipped.
ReadCards Read(const std::string& text) {
  ReadCards read;
  read.isVcard = host::ReadContacts(
      text,
      [&](const host::PimItem& item, const std::string& key) {
        read.contacts.push_back(import_tests::PropertiesOf(item));
        read.keys.push_back(key);
      },
      [&](const std::string& item, const std::string& why) { read.bad.push_back(item + ": " + why); },
      [&](const std::string& item, const std::string& note) { read.notes.push_back(item + ": " + note); });
  return read;
}

std::string Card(const std::string& lines) { return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n"; }

// Gives the same decimal text that PropertiesOf makes of a stored date. 1 April 1970, for example,
// is day 25659 and reads "25659.000000".
std::string Date(int year, int month, int day) {
  return std::to_string(host::CivilToOleDate(host::CivilTime{year, month, day, 0, 0, 0, 0}));
}

TEST(VcardReader, EachSpellingReachesItsProperty) {
  struct Case {
    std::string lines;
    std::string property;
    std::string value;
    const char* why;
  };
  // A fold removes the line break and exactly one blank: of the two blanks before "Research" the
  // second survives, while after a single tab nothing is left between the words. Where a property
  // occurs more often than its own field can hold, the expected value shows where the surplus
  // goes. In the quoted-printable note "=0D=0A" is a real line break in the text, and the "="
  // after it merely continues the line.
  const Case cases[] = {
      {"TITLE:Head of\r\n  Research\r\n", "JobTitle", "Head of Research", "a folded line loses the break and one blank"},
      {"TITLE:Head of\r\n\tResearch\r\n", "JobTitle", "Head ofResearch", "a fold may begin with a tab"},
      {"TEL;TYPE=home,voice:1\r\n", "HomeTelephoneNumber", "1", "a TYPE list"},
      {"TEL;TYPE=HOME;TYPE=VOICE:1\r\n", "HomeTelephoneNumber", "1", "TYPE given twice, upper case"},
      {"TEL;TYPE=\"home,voice\":1\r\n", "HomeTelephoneNumber", "1", "a quoted list (4.0)"},
      {"TEL;HOME;VOICE:1\r\n", "HomeTelephoneNumber", "1", "bare types (2.1)"},
      {"TEL;HOME:1\r\nTEL;HOME:2\r\n", "Home2TelephoneNumber", "2", "a second home number"},
      {"TEL;TYPE=home,fax:1\r\n", "HomeFaxNumber", "1", "home fax"},
      {"TEL;WORK;FAX:1\r\n", "BusinessFaxNumber", "1", "work fax"},
      {"TEL;TYPE=work:1\r\nTEL;TYPE=work:2\r\n", "Business2TelephoneNumber", "2", "a second work number"},
      {"TEL;TYPE=cell:1\r\n", "MobileTelephoneNumber", "1", "cell"},
      {"TEL;TYPE=pager:1\r\n", "PagerNumber", "1", "pager"},
      {"TEL;TYPE=car:1\r\n", "CarTelephoneNumber", "1", "car"},
      {"TEL;TYPE=x-radio:1\r\n", "RadioTelephoneNumber", "1", "radio as an X- type"},
      {"TEL;TYPE=X-EVOLUTION-ASSISTANT:1\r\n", "AssistantTelephoneNumber", "1", "assistant"},
      {"TEL:1\r\n", "HomeTelephoneNumber", "1", "a number without a type takes the first free one"},
      {"TEL;CELL:1\r\nTEL;CELL:2\r\n", "HomeTelephoneNumber", "2", "a second mobile number goes to a free one"},
      {"item1.TEL:1\r\nitem1.X-ABLabel:_$!<Pager>!$_\r\n", "PagerNumber", "1", "a grouped number by its label"},
      {"TEL;VALUE=uri;TYPE=work:tel:+1-555-0144\r\n", "BusinessTelephoneNumber", "+1-555-0144",
       "a number as a URI (4.0) without its scheme"},
      {"TEL;VALUE=uri;TYPE=cell:TEL:+1-555-0100;ext=12\r\n", "MobileTelephoneNumber", "+1-555-0100;ext=12",
       "a URI's scheme in any case; its extension stays"},
      {"ADR;TYPE=work:;Suite 4;1 Main St;Town;ST;12345;Land\r\n", "BusinessAddressStreet", "Suite 4\r\n1 Main St",
       "an address's extended part and street"},
      {"ADR;TYPE=work:;;1 Main St;Town;ST;12345;Land\r\n", "BusinessAddressCountry", "Land", "the country part"},
      {"ADR:;;Elm Road\\, 3;Town;;;\r\n", "OtherAddressStreet", "Elm Road, 3", "no type: the other address; an escape"},
      {"ADR;TYPE=home:;;A;;;;\r\nADR;TYPE=home:;;B;;;;\r\nADR:;;C;;;;\r\n", "BusinessAddressStreet", "C",
       "an address whose kind and the other are taken goes to a free one"},
      {"NOTE:one\\ntwo\\; three\\\\four\r\n", "Body", "one\r\ntwo; three\\four", "escapes of a text"},
      {"N:Lee;Ann;Marie;Dr.;Jr.\r\n", "Suffix", "Jr.", "the name's last part"},
      {"FN:Ann Marie Lee\r\n", "LastName", "Lee", "FN without N gives the last word as the last name"},
      {"FN:Ann Marie Lee\r\n", "FirstName", "Ann Marie", "and the words before it as the first name"},
      {"ORG:Widgets;Sales\r\n", "Department", "Sales", "the organization's unit"},
      {"CATEGORIES:a,b\r\nCATEGORIES:c\r\n", "Categories", "a, b, c", "category lists together"},
      {"BDAY:19700401\r\n", "Birthday", Date(1970, 4, 1), "a basic date"},
      {"BDAY:1970-04-01T00:00:00Z\r\n", "Birthday", Date(1970, 4, 1), "a date with a time"},
      {"ANNIVERSARY:20000610\r\n", "Anniversary", Date(2000, 6, 10), "4.0 anniversary"},
      {"X-MS-ANNIVERSARY:2000-06-10\r\n", "Anniversary", Date(2000, 6, 10), "an exporter's anniversary"},
      {"BDAY;X-APPLE-OMIT-YEAR=1604:1980-04-15\r\n", "Birthday", Date(1980, 4, 15),
       "a placeholder year that is not the date's own"},
      {"item3.X-ABDATE:2004-06-12\r\nitem3.X-ABLabel:_$!<Anniversary>!$_\r\n", "Anniversary", Date(2004, 6, 12),
       "a labelled date as an address book writes an anniversary"},
      {"RELATED;TYPE=spouse:Bo\r\n", "Spouse", "Bo", "4.0 spouse"},
      {"item2.X-ABRELATEDNAMES:Bo\r\nitem2.X-ABLabel:_$!<Spouse>!$_\r\n", "Spouse", "Bo", "a labelled related name"},
      {"X-MS-CHILD:Sam\r\nX-MS-CHILD:Tess\r\n", "Children", "Sam, Tess", "children one by one"},
      {"X-ASSISTANT:Pat\r\n", "AssistantName", "Pat", "assistant's name"},
      {"EMAIL:a@x\r\nEMAIL:b@x\r\nEMAIL:c@x\r\nEMAIL:d@x\r\n", "Email3Address", "c@x", "three e-mail addresses"},
      {"URL:http://x.example\r\n", "WebPage", "http://x.example", "the web page"},
      {"NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Gr=FC=DFe=0D=0A=\r\nZeile 2\r\n", "Body",
       "Grüße\r\nZeile 2", "quoted-printable with a soft line break and a charset"},
      {"NOTE;QUOTED-PRINTABLE;CHARSET=UTF-8:caf=C3=A9\r\n", "Body", "café", "a bare 2.1 encoding"},
      {"NOTE;CHARSET=windows-1252:\x80 5\r\n", "Body", "€ 5", "8-bit text in a named charset"},
      {"NOTE:caf\xE9\r\n", "Body", "café", "bytes that are not UTF-8 read as windows-1252"},
      {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\r\nNOTE:x\r\n", "Body", "x", "a photo is passed over"},
  };
  // Each case is a card of its own, so fields taken by one case do not affect the next. Only the
  // named property is looked at, which is why the same FN line is listed twice, once for each half
  // of the name.
  for (const auto& c : cases) {
    const auto read = Read(Card(c.lines));
    ASSERT_EQ(read.contacts.size(), 1u) << c.why;
    const auto& contact = read.contacts[0];
    const auto found = contact.find(c.property);
    // Ends the test when the property is missing, as the iterator could not be dereferenced. The
    // cases after it are then not run.
    ASSERT_NE(found, contact.end()) << c.why;
    EXPECT_EQ(found->second, c.value) << c.why;
  }
}

// The key is what recognizes a card seen before. With a UID it depends on that alone, without one
// on the card's text.
TEST(VcardReader, KeysFindACardAgain) {
  const auto withUid = Read(Card("UID:abc-1\r\nFN:A\r\n") + Card("UID:abc-1\r\nFN:A changed\r\n"));
  ASSERT_EQ(withUid.keys.size(), 2u);
  EXPECT_EQ(withUid.keys[0], "uid:abc-1");
  EXPECT_EQ(withUid.keys[1], withUid.keys[0]) << "the UID, whatever else changed";
  const auto withoutUid = Read(Card("FN:A\r\n") + Card("FN:A\r\n") + Card("FN:B\r\n"));
  ASSERT_EQ(withoutUid.keys.size(), 3u);
  EXPECT_EQ(withoutUid.keys[0], withoutUid.keys[1]) << "the same text";
  EXPECT_NE(withoutUid.keys[0], withoutUid.keys[2]) << "another text";
}

TEST(VcardReader, BadCardsAreNamedAndTheOthersRead) {
  const auto read = Read(Card("FN:One\r\n") + "BEGIN:VCARD\r\nFN:Two\r\n" + Card("FN:Three\r\n") +
                         Card("FN:Four\r\n") + "BEGIN:VCARD\r\nFN:Five\r\n");
  ASSERT_EQ(read.contacts.size(), 3u);
  // A single word in FN becomes the first name, not the last.
  EXPECT_EQ(read.contacts[0].at("FirstName"), "One");
  // The second contact is card 3, as skipped cards leave no gap in the list.
  EXPECT_EQ(read.contacts[1].at("FirstName"), "Three");
  EXPECT_EQ(read.contacts[2].at("FirstName"), "Four");
  EXPECT_EQ(read.bad, (std::vector<std::string>{
                          "card 2 (line 5): no END:VCARD before the next card",
                          "card 5 (line 15): no END:VCARD at the end of the file",
                      }));
}

// One unusable line must not cost the whole card, so it is left out and named in a note.
TEST(VcardReader, APropertyTheContactCannotHoldIsLeftOutAndNamed) {
  struct Case {
    std::string line;
    std::string note;  // of card 1 (line 1), whose third line is `line`
  };
  // A date without a year is refused, not completed. The year 1604 counts as missing only because
  // the parameter names the same year; a date of 1980 with that parameter is a full date and is
  // accepted in the test of the spellings. A long value is quoted with its first 40 characters and
  // "...", so the 60 sevens do not fill the message.
  const Case cases[] = {
      {"BDAY:--0415", "line 4: BDAY \"--0415\" has no year"},
      {"BDAY:--04-15", "line 4: BDAY \"--04-15\" has no year"},
      {"ANNIVERSARY:--0612", "line 4: ANNIVERSARY \"--0612\" has no year"},
      {"BDAY;VALUE=text:circa 1980", "line 4: BDAY \"circa 1980\" is a text, not a date"},
      {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-15", "line 4: BDAY \"1604-04-15\" has no year (X-APPLE-OMIT-YEAR)"},
      {"BDAY:sometime", "line 4: BDAY \"sometime\" is not a date with a year"},
      {"BDAY:" + std::string(60, '7'), "line 4: BDAY \"" + std::string(40, '7') + "...\" is not a date with a year"},
      {"a line that is no property", "line 4: no ':' after the property name"},
  };
  for (const auto& c : cases) {
    const auto read = Read(Card("FN:Ann Lee\r\n" + c.line + "\r\nEMAIL:ann@example.org\r\n"));
    ASSERT_EQ(read.contacts.size(), 1u) << c.line;
    const auto& contact = read.contacts[0];
    EXPECT_EQ(contact.at("LastName"), "Lee") << c.line;
    EXPECT_EQ(contact.at("Email1Address"), "ann@example.org") << "what follows it is kept: " << c.line;
    // Neither date may be set, not even to a guess.
    EXPECT_EQ(contact.count("Birthday") + contact.count("Anniversary"), 0u) << c.line;
    EXPECT_TRUE(read.bad.empty()) << c.line;
    // The comparison is with a list of one, so a second note about the same line would fail as
    // well.
    EXPECT_EQ(read.notes, std::vector<std::string>{"card 1 (line 1): " + c.note + "; the card is kept without it"});
  }
}

// Each kind of field has a fixed number of places. What comes after they are full is left out,
// with one note per value.
TEST(VcardReader, AValueWithoutAPlaceLeftIsNamed) {
  std::string numbers;
  // The numbers run from 5551 to 55512, so the value in the note identifies the twelfth.
  for (int i = 1; i <= 12; ++i) numbers += "TEL:555" + std::to_string(i) + "\r\n";  // the contact holds 11
  const auto read = Read(Card("FN:Ann\r\nEMAIL:a@x\r\nEMAIL:b@x\r\nEMAIL:c@x\r\nEMAIL:d@x\r\n"
                              "URL:http://a.example\r\nURL:http://b.example\r\n"
                              "ADR:;;A;;;;\r\nADR:;;B;;;;\r\nADR:;;C;;;;\r\nADR:;;D;;;;\r\nADR:;;;;;;\r\n" +
                              numbers));
  ASSERT_EQ(read.contacts.size(), 1u);
  EXPECT_EQ(read.contacts[0].at("Email3Address"), "c@x");
  EXPECT_EQ(read.notes, (std::vector<std::string>{
                            "card 1 (line 1): line 7: EMAIL \"d@x\" is a fourth e-mail address; the contact holds "
                            "three; the card is kept without it",
                            "card 1 (line 1): line 9: URL \"http://b.example\" is a second web page; the contact "
                            "holds one; the card is kept without it",
                            "card 1 (line 1): line 13: ADR \";;D;;;;\" finds each of the contact's three addresses "
                            "taken; the card is kept without it",
                            "card 1 (line 1): line 26: TEL \"55512\" finds every one of the contact's numbers taken; "
                            "the card is kept without it",
                        }));
}

// The three bytes stand in front of the first BEGIN:VCARD, which would not be recognized if they
// were taken as part of the line.
TEST(VcardReader, AByteOrderMarkIsPassedOver) {
  const auto read = Read("\xEF\xBB\xBF" + Card("FN:Ann\r\n") + Card("FN:Bo\r\n"));
  ASSERT_EQ(read.contacts.size(), 2u) << "the first card is not lost";
  EXPECT_EQ(read.contacts[0].at("FirstName"), "Ann");
  EXPECT_TRUE(read.bad.empty());
}

// Inputs shaped to make a step that looks at the whole card, or the whole
// line, for each of its parts take time out of proportion to the input.
TEST(VcardReader, ManyPartsAreEachLookedAtOnce) {
  std::string grouped = "item0.TEL:5550000\r\nitem0.X-ABLabel:_$!<Pager>!$_\r\n";
  // Each number has its label in a line of its own, tied to it by the group name. Searching the
  // whole card for each of the 30,001 labels would take hundreds of millions of comparisons.
  for (int i = 1; i <= 30000; ++i) {
    const std::string group = "item" + std::to_string(i);
    grouped += group + ".TEL:" + std::to_string(5550000 + i) + "\r\n" + group + ".X-ABLabel:Other\r\n";
  }
  // Lists given one at a time have to be gathered without copying all the earlier ones for each
  // new one.
  for (int i = 0; i < 30000; ++i) grouped += "CATEGORIES:c\r\n";
  const auto manyLabels = Read(Card(grouped));
  ASSERT_EQ(manyLabels.contacts.size(), 1u);
  EXPECT_EQ(manyLabels.contacts[0].at("PagerNumber"), "5550000") << "the first group's label";
  // The label "Other" names no particular field, so the second number takes the first free one.
  EXPECT_EQ(manyLabels.contacts[0].at("HomeTelephoneNumber"), "5550001");
  // 30,000 single letters and 29,999 separators of two characters make 89,998.
  EXPECT_EQ(manyLabels.contacts[0].at("Categories").size(), 30000u * 3 - 2);

  // A quoted-printable value whose header leaves a quote open, folded by
  // soft line breaks over many lines.
  std::string folded = "NOTE;ENCODING=QUOTED-PRINTABLE;X-Q=\"open:=\r\n";
  // Each line adds two characters, as its "=" and line break are removed when the lines are
  // joined.
  for (int i = 0; i < 50000; ++i) folded += "ab=\r\n";
  folded += "end\r\n";
  const auto longLine = Read(Card("FN:Ann\r\n" + folded));
  ASSERT_EQ(longLine.contacts.size(), 1u);
  const std::string& body = longLine.contacts[0].at("Body");
  // 50,000 times "ab" and then "end" make 100,003 characters.
  EXPECT_EQ(body.size(), 50000u * 2 + 3);
  // The value begins after the colon even though the quote before it is never closed.
  EXPECT_EQ(body.substr(0, 4), "abab");
  EXPECT_EQ(body.substr(body.size() - 5), "abend");
  // The open quote is tolerated without a note.
  EXPECT_TRUE(longLine.notes.empty());
}

// An END:VCARD alone does not make a card, and neither does a property outside one.
TEST(VcardReader, TextWithoutACardIsNotAVcardFile) {
  for (const std::string text : {"", "FN:Ann\r\n", "END:VCARD\r\n", "\x89PNG\r\n"})
    EXPECT_FALSE(Read(text).isVcard) << text;
  // Names are recognized in any letter case, and lines may end in LF alone.
  EXPECT_TRUE(Read("begin:vcard\nfn:lower case\nend:vcard\n").isVcard);
}

}  // namespace

/*
 * Tests the text comparisons behind the search: EndsWith, FindText, its byte version, the ASCII
 * skip, and the two tests that search UTF-8 bytes in place. Tables of cases fix the edges, such as
 * null and empty input, folding and malformed bytes. Random rounds then compare each in-place test
 * with a slower, plainer way to the same answer: convert the text, fold it, search it. The
 * generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "core/matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>

#include "base/ascii_skip.h"
#include "host/fs/host_path.h"
#include "host/store/common/store_text.h"
#include "platform/text_case.h"

namespace {

struct TextCase {
  const char16_t* text;
  const char16_t* pattern;
  // The meaning depends on the function: EndsWith answers 1 for a match, while FindText answers 0
  // when the pattern is found and 1 when it is not.
  int expected;
  const char* why;
};

// An empty suffix counts as no match, unlike the empty pattern of FindText, which is found
// everywhere. Case is not folded here, so a caller that wants ".DOC" to match must fold both sides
// first.
TEST(EndsWith, Cases) {
  const TextCase cases[] = {
      {u"report.doc", u".doc", 1, "plain ending"},
      {u"doc", u".doc", 0, "suffix longer than the text"},
      {u"", u".doc", 0, "empty text"},
      {u"a.doc", u"", 0, "empty suffix"},
      {u".doc", u".doc", 1, "text equals the suffix"},
      {u"report.DOC", u".doc", 0, "no folding inside the test"},
      {u"report.docx", u".doc", 0, "ending must be last"},
  };
  for (const auto& c : cases) EXPECT_EQ(EndsWith(c.text, c.pattern), c.expected) << c.why;
}

TEST(FindText, Cases) {
  const TextCase cases[] = {
      {u"Budget", u"dg", 0, "inside"},
      {u"Budget", u"Bud", 0, "at the start"},
      {u"Budget", u"get", 0, "at the last possible position"},
      {u"Budget", u"budget", 1, "no folding inside the test"},
      {u"Bud", u"Budget", 1, "pattern longer than the text"},
      {u"", u"", 0, "empty pattern in empty text"},
      {u"abc", u"", 0, "empty pattern is found everywhere"},
      {u"", u"a", 1, "nothing is found in an empty text"},
      {u"aaab", u"aab", 0, "restart after a partial match"},
      {u"\U0001F600x", u"x", 0, "units past a surrogate pair"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindText(c.text, c.pattern), c.expected) << c.why;
  // A null on either side means not found, which keeps it apart from an empty pattern, found even
  // in an empty text.
  EXPECT_EQ(FindText(nullptr, u"a"), 1);
  EXPECT_EQ(FindText(u"a", nullptr), 1);
}

TEST(FindTextInBytes, Cases) {
  struct ByteCase {
    std::string bytes;
    const char16_t* pattern;
    int expected;
    const char* why;
  };
  // Only the low byte of a pattern unit is compared: U+01E9 gives 0xE9 and so matches the last
  // byte of the text. The case with a zero inside passes its length to the string, as the literal
  // alone would end at the zero.
  const ByteCase cases[] = {
      {"x<b>Hello</b>", u"Hello", 0, "ASCII in markup"},
      {"x<b>Hello</b>", u"hello", 1, "case-sensitive"},
      {std::string("ab\0cd", 5), u"cd", 1, "stops at the first zero byte"},
      {"", u"", 0, "empty pattern on an empty buffer"},
      {"abc", u"", 0, "empty pattern"},
      {"caf\xE9", u"caf\u01E9", 0, "a unit above 0xFF matches its low byte"},
      {"aaab", u"aab", 0, "restart after a partial match"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindTextInBytes(c.bytes.c_str(), c.pattern), c.expected) << c.why;
  EXPECT_EQ(FindTextInBytes(nullptr, u"a"), 1);
  EXPECT_EQ(FindTextInBytes("a", nullptr), 1);
}

// FindTextInBytes and FindText agree on ASCII texts over a small alphabet,
// where partial matches are frequent.
TEST(FindTextInBytes, AgreesWithFindTextOnRandomAscii) {
  std::mt19937 random(7);
  // Three letters and short texts make a pattern often match in part and then fail, which is where
  // a wrong restart would show.
  std::uniform_int_distribution<int> letter(0, 2), length(0, 12);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    std::u16string text, pattern;
    for (int i = length(random); i > 0; --i) bytes.push_back(static_cast<char>('a' + letter(random)));
    for (char c : bytes) text.push_back(static_cast<char16_t>(c));
    // A third of a length from 0 to 12 gives 0 to 4 letters, so some rounds search for the empty
    // pattern.
    for (int i = length(random) / 3; i > 0; --i) pattern.push_back(static_cast<char16_t>(u'a' + letter(random)));
    // The standard library's search is the reference, turned into the 0 for found that both
    // functions answer.
    const int expected = text.find(pattern) != std::u16string::npos ? 0 : 1;
    ASSERT_EQ(FindText(text.c_str(), pattern.c_str()), expected) << bytes;
    ASSERT_EQ(FindTextInBytes(bytes.c_str(), pattern.c_str()), expected) << bytes;
  }
}

// The skip stops where a byte-by-byte loop stops, for every piece of a text
// that puts stop bytes in every place of a word, after a zero byte (whose
// borrow marks the bytes above it), past whole words and in short tails.
TEST(PastAsciiExcept, StopsWhereAByteLoopStops) {
  // The length 32 is given because the zero byte is added separately after it. With the stop bytes
  // 'a' and 'A' a skip from offset 0 ends at the A at offset 7, and one from 8 at the a at offset
  // 16. With 'b' alone it passes both letters and the 0x01, and ends at the 0x80 at offset 20.
  const std::string text =
      std::string("xxxxxxxAxxxxxxxxa\x01xx\x80xxxxxxxxxxb", 32) + std::string(1, '\0') + "aAxxxxxxxxxxxxx";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // A letter's two cases, a single letter given twice, and the values 1 and 0, which lie next to
  // each other and so test the borrow between bytes. Zero ends the skip anyway; naming it as a
  // stop byte must not change that.
  const std::pair<unsigned char, unsigned char> starts[] = {{'a', 'A'}, {'b', 'b'}, {1, 0}, {0, 0}, {'x', 'X'}};
  for (const auto& [a, b] : starts) {
    const ascii_skip::StopBytes stops(a, b);
    for (std::size_t from = 0; from <= text.size(); ++from) {
      // Starting at from includes the empty range, where the skip must answer its own start.
      for (std::size_t to = from; to <= text.size(); ++to) {
        std::size_t expected = from;
        // The plain loop that defines the right answer: it passes ASCII bytes other than zero and
        // the two stop bytes, and ends at the range's end if none of these turns up.
        while (expected < to && bytes[expected] < 0x80 && bytes[expected] != 0 && bytes[expected] != a &&
               bytes[expected] != b)
          ++expected;
        ASSERT_EQ(ascii_skip::PastAsciiExcept(bytes + from, bytes + to, stops) - bytes,
                  static_cast<std::ptrdiff_t>(expected))
            << "a " << int(a) << " b " << int(b) << " from " << from << " to " << to;
      }
    }
  }
}

TEST(ContainsStoredText, Cases) {
  // The largest size stands for no limit.
  constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  struct StoredCase {
    std::string bytes;
    std::size_t limit;
    const char16_t* query;  // as the search holds it: folded when `fold`
    bool fold;
    bool expected;
    const char* why;
  };
  // The limit counts UTF-16 units and not bytes: "x" followed by a four-byte character makes three
  // units, so a limit of 2 keeps the x and the first half of the pair. A stray 0xB5 becomes the
  // unit U+00B5, whose capital is U+039C. The literal of the sharp s case is split because the e
  // after it would otherwise be read as part of the hex escape.
  const StoredCase cases[] = {
      {"Budget", kWhole, u"DG", true, true, "folded as it is compared"},
      {"Budget", kWhole, u"DG", false, false, "Match Case: no folding"},
      {"Budget", kWhole, u"dg", false, true, "Match Case: as stored"},
      {"aaab", kWhole, u"AAB", true, true, "restart after a partial match"},
      {"caf\xc3\xa9", kWhole, u"CAF\u00c9", true, true, "a two-byte letter folds"},
      {"\xc4\xb1", kWhole, u"I", true, true, "dotless i folds to ASCII"},
      {"stra\xc3\x9f"
       "e",
       kWhole, u"STRASSE", true, false, "one unit maps to one unit only"},
      {"\xf0\x9f\x98\x80x", kWhole, u"\xd83d", true, true, "beyond the basic plane: the pair's units one by one"},
      {"\xf0\x9f\x98\x80x", kWhole, u"\xde00X", true, true, "the low unit and what follows"},
      {"\xf0\x90\x90\xa8", kWhole, u"\U00010400", true, false, "no folding beyond the basic plane"},
      {"A\xc3", kWhole, u"A\ufffd", true, true, "a lead byte with nothing after it"},
      {"\xb5", kWhole, u"\u039c", true, true, "a stray continuation byte is its own unit, folded"},
      {"\xed\xa0\x80z", kWhole, u"\ufffdZ", true, true, "an encoded surrogate"},
      {std::string("\xc0\x80x", 3), kWhole, u"\ufffdX", true, true, "an overlong zero is no end"},
      {std::string("ab\0cd", 5), kWhole, u"CD", true, false, "stops at the first zero"},
      {"abcdef", 4, u"CD", true, true, "inside the limit"},
      {"abcdef", 4, u"DE", true, false, "across the limit"},
      {"x\xf0\x9f\x98\x80", 2, u"X\xd83d", true, true, "a limit inside a pair keeps its first unit"},
      {"x\xf0\x9f\x98\x80", 2, u"\xde00", true, false, "and not its second"},
      {"", kWhole, u"", true, true, "the empty query is everywhere"},
      {"abc", 0, u"A", true, false, "nothing within a limit of 0"},
  };
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(ContainsStoredText({bytes, c.bytes.size()}, c.limit, c.query, c.fold), c.expected) << c.why;
  }
  // A null query is in no text, while the empty query is found even in an empty one.
  EXPECT_FALSE(ContainsStoredText({}, kWhole, nullptr, true));
}

// The stored-text test and the same test on the converted text (the units
// SQLite makes of the bytes, folded as CharUpper folds, then searched) agree
// on texts built from pieces that fold, pieces beyond the basic plane and
// bytes that are not UTF-8.
TEST(ContainsStoredText, AgreesWithTheConvertedTextOnRandomPieces) {
  // The lone 0xC3 becomes a whole letter or a malformed byte depending on the piece drawn after
  // it, and the zero piece ends the text early.
  const std::string pieces[] = {"a",
                                "A",
                                "b",
                                "\xc3\xa9",
                                "\xc3\x89",
                                "\xc4\xb1",
                                "I",
                                "\xb5",
                                "\xf0\x9f\x98\x80",
                                "\xf0\x90\x90\xa8",
                                "\xc3",
                                "\xed\xa0\x80",
                                std::string(1, '\0')};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 10), start(0, 12);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    for (std::size_t i = length(random); i > 0; --i) bytes += pieces[piece(random)];
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::u16string units;
    host::AppendStoreText({data, bytes.size()}, units);
    // Every third round gets a limit of 0 to 10 units. As folding changes every second round, each
    // combination of the two comes up within six rounds.
    const std::size_t limit = round % 3 == 0 ? length(random) : std::numeric_limits<std::size_t>::max();
    std::u16string text = units.substr(0, std::min(limit, units.size()));
    text = text.c_str();  // up to the first zero unit
    // A query taken from the text itself, or from another one, half the time.
    std::u16string query = units.substr(std::min(start(random), units.size()), length(random) / 3 + 1);
    // The tested function gets the query as a zero-terminated pointer, so the reference must stop
    // at the same zero.
    query = query.c_str();
    const bool fold = round % 2 == 0;
    std::u16string folded = text;
    if (fold) {
      CharUpper(folded.data(), folded.size());
      // The query is folded here because ContainsStoredText folds only the stored text and expects
      // the query ready.
      CharUpper(query.data(), query.size());
    }
    const bool expected = folded.find(query) != std::u16string::npos;
    ASSERT_EQ(ContainsStoredText({data, bytes.size()}, limit, query.c_str(), fold), expected)
        << round << " fold " << fold << " limit " << limit;
  }
}

bool ListedNameHolds(const std::string& name, const char16_t* query, bool fold) {
  // The query object takes the query and the folding once and can then be asked about one name
  // after another; here it lives for a single name.
  return ListedNameQuery(query, fold).FoundIn({reinterpret_cast<const unsigned char*>(name.data()), name.size()});
}

// A listed name is tested on the units of the device name its bytes give:
// bytes the device cannot show are escape units (U+F700 + the byte), never
// the replacement character a store would make of them.
TEST(ListedNameQuery, Cases) {
  struct NameCase {
    std::string bytes;
    const char16_t* query;  // as the search holds it: folded when `fold`
    bool fold;
    bool expected;
    const char* why;
  };
  // The escape unit is worked out byte by byte: 0xFF gives U+F7FF, the backslash 0x5C gives U+F75C
  // and the colon 0x3A gives U+F73A. The bytes EF 9C 80 are valid UTF-8 for U+F700, which lies in
  // the escape range itself, so they become three escape units; otherwise two different names
  // could look the same on the device.
  const NameCase cases[] = {
      {"Budget.doc", u"DG", true, true, "folded as it is compared"},
      {"Budget.doc", u"DG", false, false, "Match Case: no folding"},
      {"Budget.doc", u"dg", false, true, "Match Case: as listed"},
      {"aaab", u"AAB", true, true, "restart after a partial match"},
      {"caf\xc3\xa9", u"CAF\u00c9", true, true, "a two-byte letter folds"},
      {"\xc4\xb1x", u"IX", true, true, "dotless i folds to ASCII"},
      {"bad\xff.doc", u"D\uf7ff.DOC", true, true, "a byte that is not UTF-8 is its escape unit"},
      {"bad\xff.doc", u"\ufffd", true, false, "and never the replacement character"},
      {"\xb5", u"\u039c", true, false, "a stray byte is no letter, so it does not fold"},
      {"\xc2\xb5", u"\u039c", true, true, "the same letter well formed folds"},
      {"x\xe2\x82y", u"X\uf7e2\uf782Y", true, true, "a cut sequence: one escape unit a byte"},
      {"\xed\xa0\x80", u"\uf7ed\uf7a0\uf780", true, true, "an encoded surrogate"},
      {"\xc0\x80", u"\uf7c0\uf780", true, true, "an overlong zero"},
      {"\xef\x9c\x80", u"\uf7ef\uf79c\uf780", true, true, "a character of the escape range: its bytes"},
      {"\xef\x9c\x80", u"\uf700", true, false, "and not itself"},
      {"a\\b.doc", u"A\uf75cB", true, true, "a backslash the device cannot show"},
      {"a\\b.doc", u"\\", false, false, "is no backslash on the device"},
      {"report:final", u"T\uf73aF", true, true, "a forbidden byte passed over by no skip"},
      {"tab\x01s", u"\uf701S", true, true, "a control byte"},
      {"\xf0\x9f\x98\x80x", u"\xd83d", true, true, "beyond the basic plane: the pair's units one by one"},
      {"\xf0\x9f\x98\x80x", u"\xde00X", true, true, "the low unit and what follows"},
      {"\xf0\x90\x90\xa8", u"\U00010400", true, false, "no folding beyond the basic plane"},
      {"\xf0\x90\x90\xa8", u"\U00010428", false, true, "found as it is"},
      {"long name of many words.doc", u"DOCX", true, false, "the query runs past the end"},
      {"", u"", true, true, "the empty query is in every name"},
      {"", u"A", true, false, "nothing in an empty name"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedNameHolds(c.bytes, c.query, c.fold), c.expected) << c.why;
  EXPECT_FALSE(ListedNameHolds("abc", nullptr, true));
}

// The test in place and FindText on the converted name (the device name the
// file system makes of the bytes, folded as CharUpper folds) agree on names
// built from pieces that fold, pieces beyond the basic plane, bytes the
// device cannot show and bytes that are not UTF-8.
TEST(ListedNameQuery, AgreesWithFindTextOnTheConvertedName) {
  // EF 9C 80 and EF 9F BF encode U+F700 and U+F7FF, the two ends of the escape range. The run of
  // nine letters makes stretches of ASCII longer than eight bytes. No piece holds a zero byte, so
  // neither the name nor the query has to be cut at one.
  const std::string pieces[] = {"a",
                                "A",
                                "b",
                                "\xc3\xa9",
                                "\xc3\x89",
                                "\xc4\xb1",
                                "I",
                                "\xb5",
                                "\xc2\xb5",
                                "\xf0\x9f\x98\x80",
                                "\xf0\x90\x90\xa8",
                                "\xc3",
                                "\xed\xa0\x80",
                                "\\",
                                ":",
                                "\x01",
                                "\xef\x9c\x80",
                                "\xef\x9f\xbf",
                                "aaaaaaaaa"};
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 12), start(0, 14);
  for (int round = 0; round < 5000; ++round) {
    std::string name;
    for (std::size_t i = length(random); i > 0; --i) name += pieces[piece(random)];
    const std::u16string units = host::HostNameToDevice(name);
    // One to four units from the name itself, or the empty query when the start falls at or past
    // the end. A piece may begin or end inside a surrogate pair, which the test in place must
    // handle as well.
    std::u16string query = units.substr(std::min(start(random), units.size()), length(random) / 3 + 1);
    const bool fold = round % 2 == 0;
    std::u16string text = units;
    // Both sides are folded for the reference, while ListedNameHolds gets the folded query and the
    // name's untouched bytes.
    if (fold) {
      CharUpper(text.data(), text.size());
      CharUpper(query.data(), query.size());
    }
    const bool expected = FindText(text.c_str(), query.c_str()) == 0;
    ASSERT_EQ(ListedNameHolds(name, query.c_str(), fold), expected) << round << " fold " << fold;
  }
}

}  // namespace

/*
 * Pins the matching functions with tables of text, pattern and raw return value. The conventions
 * differ: EndsWith answers 1 for a match, while FindText and FindTextInBytes answer 0 for found
 * and 1 for not found. None of them folds case. A last test compares both searches with the
 * standard library's on random texts.
 */
#include "core/matching.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct TextCase {
  const char16_t* text;
  const char16_t* pattern;
  int expected;
  const char* why;
};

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
  // In "aaab" the pattern "aab" fails at its third unit from position 0 and matches from position
  // 1; a search that went on behind the units already compared would miss it.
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
  // Null on either side counts as not found, unlike an empty pattern, which is found even in an
  // empty text.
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
  // A pattern unit is compared by its low byte, so 0x01E9 matches the byte 0xE9. The explicit
  // length 5 keeps the zero inside the string, and "cd" behind it must stay unseen.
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
  // The fixed seed repeats the same texts in every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(0, 2), length(0, 12);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    std::u16string text, pattern;
    for (int i = length(random); i > 0; --i) bytes.push_back(static_cast<char>('a' + letter(random)));
    for (char c : bytes) text.push_back(static_cast<char16_t>(c));
    // Integer division gives patterns of 0 to 4 units: a draw of 2 makes an empty one, 11 makes 3
    // and 12 makes 4.
    for (int i = length(random) / 3; i > 0; --i) pattern.push_back(static_cast<char16_t>(u'a' + letter(random)));
    // find answers 0 for an empty pattern, so that counts as found here too.
    const int expected = text.find(pattern) != std::u16string::npos ? 0 : 1;
    ASSERT_EQ(FindText(text.c_str(), pattern.c_str()), expected) << bytes;
    ASSERT_EQ(FindTextInBytes(bytes.c_str(), pattern.c_str()), expected) << bytes;
  }
}

}  // namespace

// The one-pass content tests, over units and over bytes, against the field
// test they replace: fold a copy in place, then FindText.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/options.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"

namespace {

// FieldMatches on a copy, with Match Case as `fold` says; the query folded
// as the searches fold it.
bool ByFieldTest(std::u16string text, std::u16string query, bool fold) {
  if (fold) CharUpper(query.data());
  return FieldMatches(/*matchCase=*/!fold, text.data(), query.c_str());
}

bool OnePass(const std::u16string& text, std::u16string query, bool fold) {
  if (fold) CharUpper(query.data());
  return ContainsFoldedText(text.c_str(), query.c_str(), fold);
}

// The byte form takes the text up to its first zero unit, and only texts
// of units below 256.
bool OnePassOverBytes(const std::u16string& text, std::u16string query, bool fold) {
  if (fold) CharUpper(query.data());
  std::basic_string<unsigned char> bytes;
  for (const char16_t unit : text) {
    if (unit == 0) break;
    bytes.push_back(static_cast<unsigned char>(unit));
  }
  return ContainsFoldedBytes(bytes.data(), bytes.size(), query.c_str(), fold);
}

bool Bytes(const std::u16string& text) {
  for (const char16_t unit : text)
    if (unit > 0xFF) return false;
  return true;
}

TEST(FoldedSearch, AnswersAsTheFieldTest) {
  struct Case {
    std::u16string text;
    std::u16string query;
    const char* why;
  };
  const Case cases[] = {
      {u"The figures for March", u"figures", "inside"},
      {u"The figures", u"FIGURES", "the query's case does not matter"},
      {u"figures", u"figures", "the whole text"},
      {u"figure", u"figures", "longer than the text"},
      {u"fig", u"", "the empty query"},
      {u"", u"a", "the empty text"},
      {std::u16string(u"ab\0cd", 5), u"cd", "a zero unit ends the text"},
      {u"aab", u"ab", "a false start one unit before"},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", "Latin-1 letters fold"},
      {u"\u00ff", u"\u0178", "y with diaeresis folds out of the low units"},
      {u"\u00b5", u"\u039c", "the micro sign folds to capital mu"},
      {u"stra\u00dfe", u"STRASSE", "sharp s stays one unit"},
      {u"\u0436\u0443\u043a", u"\u0416\u0423\u041a", "units above 255 fold too"},
  };
  for (const auto& c : cases)
    for (const bool fold : {true, false}) {
      const bool expected = ByFieldTest(c.text, c.query, fold);
      EXPECT_EQ(OnePass(c.text, c.query, fold), expected) << c.why << (fold ? " (Match Case off)" : " (Match Case on)");
      if (Bytes(c.text)) {
        EXPECT_EQ(OnePassOverBytes(c.text, c.query, fold), expected)
            << c.why << (fold ? " (Match Case off, bytes)" : " (Match Case on, bytes)");
      }
    }
}

TEST(FoldedSearch, RandomTextsAnswerAsTheFieldTest) {
  // Few distinct units, so that matches and near misses are common.
  const char16_t alphabet[] = {u'a', u'A', u'b', u'B', 0xE9, 0xC9, 0xFF, 0x178, 0xB5, 0x39C, u'z', 0};
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1), textLength(0, 24), queryLength(0, 4);
  for (int i = 0; i < 20000; ++i) {
    std::u16string text, query;
    for (std::size_t n = textLength(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
    for (std::size_t n = queryLength(random); n > 0; --n) {
      const char16_t unit = alphabet[pick(random)];
      if (unit != 0) query.push_back(unit);
    }
    const bool fold = i % 2 == 0;
    const bool expected = ByFieldTest(text, query, fold);
    ASSERT_EQ(OnePass(text, query, fold), expected) << "case " << i;
    if (Bytes(text)) {
      ASSERT_EQ(OnePassOverBytes(text, query, fold), expected) << "case " << i << ", bytes";
    }
  }
}

}  // namespace

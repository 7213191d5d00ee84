/*
 * Checks the phone test, which drops separators from a stored text and then looks for the query in
 * what remains, answering 0 when it is found and 1 when not. FindPhoneText takes terminated texts
 * and compares them as they are; FindPhoneTextFolded takes a view and can fold its units first.
 * Both compare against a stripped copy of limited length, and that limit and the set of separators
 * depend on the edition.
 */
#include "search/pim/phone_match.h"

#include <gtest/gtest.h>

#include <string>

#include "core/edition.h"

namespace {

constexpr bool kAngleSeparators = kEditionKind == EditionKind::Finder;
// One unit of the width is set aside for the terminator, so this is how many units of the stripped
// text can be searched.
constexpr std::size_t kKept = Edition::phoneStripWidth - 1;

struct PhoneCase {
  const char16_t* text;
  const char16_t* query;
  int expected;
  const char* why;
};

TEST(FindPhoneText, SeparatorsLeftOutOfTheStoredText) {
  // The first number is compared as 5551234567, so a query finds it only if it has no separators
  // itself. For 55550100 the compare fails at the fourth unit and must start again from the second
  // one, where 5550100 begins.
  const PhoneCase cases[] = {
      {u"(555) 123-4567", u"5551234", 0, "brackets, blank and dash left out"},
      {u"(555) 123-4567", u"1234567", 0, "the end of the number"},
      {u"(555) 123-4567", u"555", 0, "the start"},
      {u"(555) 123-4567", u"555-1234", 1, "a separator in the query never matches"},
      {u"(555) 123-4567", u"(555)", 1, "brackets in the query"},
      {u"(555) 123-4567", u"555 123", 1, "a blank in the query"},
      {u"+1 555 0100", u"15550100", 0, "plus left out"},
      {u"5550100", u"5550101", 1, "different digits"},
      {u"55550100", u"5550100", 0, "restart after a partial match"},
      {u"555", u"5555", 1, "query longer than the stripped text"},
      {u"()-+ ", u"5", 1, "only separators"},
      {u"ann@example.com", u"EXAMPLE", 1, "no folding inside the test"},
      {u"\U0001F4DE 555", u"\U0001F4DE555", 0, "units outside the BMP are kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindPhoneText(c.text, c.query), c.expected) << c.why;
}

TEST(FindPhoneText, AngleBracketsDependOnTheEdition) {
  // If the brackets are kept, the digits still stand together between them, so the query is found
  // in either case.
  EXPECT_EQ(FindPhoneText(u"<5550100>", u"5550100"), 0) << "found with or without the angle brackets";
  EXPECT_EQ(FindPhoneText(u"<5550100>", u"<5550100>"), kAngleSeparators ? 1 : 0);
  // Here the bracket stands between the digits, so they form 5550100 only in the edition that
  // drops it.
  EXPECT_EQ(FindPhoneText(u"555<0100", u"5550100"), kAngleSeparators ? 0 : 1);
}

// An empty query is not treated as contained in every text, and a null pointer on either side
// gives the same answer as an empty text.
TEST(FindPhoneText, EmptyOrMissingTextsAreNeverFound) {
  EXPECT_EQ(FindPhoneText(u"", u"5"), 1);
  EXPECT_EQ(FindPhoneText(u"5", u""), 1);
  EXPECT_EQ(FindPhoneText(u"", u""), 1);
  EXPECT_EQ(FindPhoneText(nullptr, u"5"), 1);
  EXPECT_EQ(FindPhoneText(u"5", nullptr), 1);
}

// A stored text whose stripped form is longer than the copy is searched in
// its first kKept kept units only.
TEST(FindPhoneText, LongTextKeepsTheFirstUnitsOfItsStrippedForm) {
  // The text is kKept + 1 units long without any separator, so exactly one unit falls outside the
  // copy.
  std::u16string text(kKept - 1, u'1');
  text += u"23";  // '2' is the last unit kept, '3' the first left out
  EXPECT_EQ(FindPhoneText(text.c_str(), u"12"), 0);
  EXPECT_EQ(FindPhoneText(text.c_str(), u"23"), 1);
  EXPECT_EQ(FindPhoneText(text.c_str(), u"3"), 1);

  // Separators do not count against the copy.
  std::u16string separated;
  // This text has 2 * kKept + 1 units, but its stripped form is the same as above. If dashes used
  // up room in the copy, the '2' would be cut off and the first check would fail.
  for (std::size_t i = 0; i < kKept - 1; ++i) separated += u"1-";
  separated += u"2-3";
  EXPECT_EQ(FindPhoneText(separated.c_str(), u"12"), 0);
  EXPECT_EQ(FindPhoneText(separated.c_str(), u"3"), 1);

  // A query as long as the whole copy, and one unit longer.
  const std::u16string whole(kKept, u'1');
  // The query has kKept - 1 ones and a '2', which is the entire copy. The next one has one more
  // '1' in front and can no longer fit.
  EXPECT_EQ(FindPhoneText(text.c_str(), (whole.substr(1) + u"2").c_str()), 0);
  EXPECT_EQ(FindPhoneText(text.c_str(), (whole + u"2").c_str()), 1);
}

// Lengths beyond the 16-bit range neither wrap nor read out of bounds.
TEST(FindPhoneText, TextsBeyondSixteenBitLengths) {
  // A length of 70000 held in 16 bits would wrap to 4464. The '9' at the front shows that the
  // start of the text is still searched, and the query of 40000 units is longer than the copy, so
  // it must fail.
  std::u16string huge(70000, u'7');
  huge[0] = u'9';
  EXPECT_EQ(FindPhoneText(huge.c_str(), u"97"), 0);
  EXPECT_EQ(FindPhoneText(huge.c_str(), std::u16string(40000, u'7').c_str()), 1);
  // All the blanks are dropped without using up the copy, so the digits behind them still count.
  const std::u16string blanks(70000, u' ');
  EXPECT_EQ(FindPhoneText((blanks + u"42").c_str(), u"42"), 0);
}

// The text is a view so that a case can end without a terminator or hold a zero unit in the
// middle.
struct FoldedPhoneCase {
  std::u16string_view text;
  const char16_t* query;
  bool fold;
  int expected;
  const char* why;
};

// The folding test reads a text that need not end in a zero unit, and folds
// each unit before it strips it: the answer on a folded, terminated copy.
TEST(FindPhoneTextFolded, FoldsEachUnitAndStopsAtTheTextsEnd) {
  using namespace std::literals;
  // The literals with a zero unit are split because "\0" directly followed by digits would be read
  // as one longer octal escape. Their sv suffix keeps the full length; a view made from a plain
  // pointer would stop at the zero, and the units after it would never be offered. The view cut to
  // four units is followed in memory by '2', so reading past its end would wrongly find 55512.
  const FoldedPhoneCase cases[] = {
      {u"(555) 123-4567", u"5551234", true, 0, "separators left out as without folding"},
      {u"555-0100 ext", u"EXT", true, 0, "letters folded before the compare"},
      {u"555-0100 ext", u"EXT", false, 1, "and not when Match Case is on"},
      {u"555-0100 ext", u"ext", false, 0, "the text as read with Match Case on"},
      {u"caf\u00e9-1", u"CAF\u00c91", true, 0, "a unit below 256 folded"},
      {u"\u03c9-1", u"\u03a91", true, 0, "a unit above 255 folded"},
      {u"5551234"sv.substr(0, 4), u"5551", true, 0, "a text without a terminator, whole"},
      {u"5551234"sv.substr(0, 4), u"55512", true, 1, "and nothing past its end"},
      {u"555\0"
       u"0100"sv,
       u"5550100", true, 1, "a zero unit ends the text"},
      {u"555\0"
       u"0100"sv,
       u"0100", false, 1, "the units after it are never read"},
      {u""sv, u"5", true, 1, "an empty text"},
      {u"\0"
       u"5"sv,
       u"5", true, 1, "a text that starts with a zero unit"},
      {u"555", u"", true, 1, "an empty query"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindPhoneTextFolded(c.text, c.query, c.fold), c.expected) << c.why;
  EXPECT_EQ(FindPhoneTextFolded(u"555", nullptr, true), 1) << "no query";
}

TEST(FindPhoneTextFolded, LongTextKeepsTheFirstUnitsOfItsStrippedForm) {
  // The same text as in the test without folding: folding leaves digits unchanged, so the copy
  // must end after the '2' here too.
  std::u16string text(kKept - 1, u'1');
  text += u"23";
  EXPECT_EQ(FindPhoneTextFolded(text, u"12", true), 0);
  EXPECT_EQ(FindPhoneTextFolded(text, u"23", true), 1);
}

}  // namespace

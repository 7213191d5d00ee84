#include "search/pim/property_match.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/options.h"

namespace {

using namespace std::literals;

struct PropertyCase {
  std::u16string_view property;
  const char16_t* query;  // as PrepareQuery leaves it: folded when Match Case is off
  int32_t matchCase;
  bool expected;
  const char* why;
};

class PropertyMatchTest : public ::testing::Test {};

// The property is folded unit by unit as it is compared, read no further
// than its first zero unit, and never changed.
TEST_F(PropertyMatchTest, ContainsTextFoldsAsItCompares) {
  const PropertyCase cases[] = {
      {u"Harbor Street", u"BOR ST", 0, true, "lower-case units folded"},
      {u"Harbor Street", u"BOR ST", 1, false, "not folded with Match Case on"},
      {u"Harbor Street", u"bor St", 1, true, "the text as read with Match Case on"},
      {u"caf\u00e9", u"CAF\u00c9", 0, true, "a unit below 256 folded"},
      {u"\u03c9mega", u"\u03a9MEGA", 0, true, "a unit above 255 folded"},
      {u"\U0001F4DEcall", u"\U0001F4DECALL", 0, true, "surrogates stay as they are"},
      {u"Lee\0ds"sv, u"EEDS", 0, false, "a zero unit ends the property"},
      {u"Lee\0ds"sv, u"LEE", 0, true, "and what stands before it is read"},
      {u"Leeds"sv.substr(0, 3), u"LEED", 0, false, "nothing past the property's end"},
      {u"Leeds"sv.substr(0, 3), u"LEE", 0, true, "a property without a terminator, whole"},
      {u"", u"", 0, true, "the empty query occurs in every property"},
      {u"", u"A", 0, false, "an empty property holds no other query"},
      {u"AB", u"ABC", 0, false, "a query longer than the property"},
      {u"aaab", u"AAB", 0, true, "a match after a partial one"},
  };
  for (const auto& c : cases) {
    PropertyMatch match(c.matchCase != 0);
    EXPECT_EQ(match.ContainsText(c.property, c.query), c.expected) << c.why;
  }
  EXPECT_FALSE(PropertyMatch(false).ContainsText(u"Leeds", nullptr)) << "no query";
}

TEST_F(PropertyMatchTest, ContainsPhoneFoldsBeforeItStrips) {
  const PropertyCase cases[] = {
      {u"(555) 123-4567", u"5551234", 0, true, "separators left out"},
      {u"555-0100 ext", u"EXT", 0, true, "letters folded"},
      {u"555-0100 ext", u"EXT", 1, false, "not with Match Case on"},
      {u"555\0"
       u"0100"sv,
       u"5550100", 0, false, "a zero unit ends the property"},
  };
  for (const auto& c : cases) {
    PropertyMatch match(c.matchCase != 0);
    EXPECT_EQ(match.ContainsPhone(c.property, c.query), c.expected) << c.why;
  }
}

}  // namespace

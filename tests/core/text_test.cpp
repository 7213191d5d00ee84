/*
 * Checks the UTF-16 text helpers: fields that hold a fixed number of units, conversion to and from
 * UTF-8, and upper-casing in place. The tests share no state and lean on edge cases: full fields,
 * missing terminators, broken sequences and letters without a single-unit capital.
 */
#include "base/text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "platform/text_case.h"

namespace {

TEST(FixedText, CutsToCapacityLessOne) {
  FixedText<5> text;
  text.Assign(u"abcdefg");
  EXPECT_EQ(text.View(), u"abcd");
  EXPECT_EQ(text.units[4], u'\0');
  text.Assign(u"ab");
  text.Append(u"cdef");
  EXPECT_EQ(text.View(), u"abcd");
}

TEST(FixedText, UnterminatedFieldIsReadWithinItsUnits) {
  FixedText<4> text;
  // Fills the terminator's place too, so Length finds no zero and must stop by itself at 3, the
  // most that four units can hold.
  for (auto& unit : text.units) unit = u'x';
  EXPECT_EQ(text.Length(), 3u);
  EXPECT_EQ(text.View(), u"xxx");
}

TEST(Utf, RoundTripsAndRejectsBadBytes) {
  EXPECT_EQ(Utf8ToUtf16("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"), std::u16string(u"Grüße \U0001F600"));
  EXPECT_EQ(Utf16ToUtf8(u"Grüße \U0001F600"), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
  EXPECT_FALSE(Utf8ToUtf16("bad \xFF byte").has_value());
  EXPECT_FALSE(Utf8ToUtf16("\xC3").has_value()) << "a cut sequence";
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD") << "lone surrogate";
}

TEST(CharUpper, MapsUnitByUnit) {
  struct Case {
    std::u16string in, out;
    const char* why;
  };
  const Case cases[] = {
      {u"report.doc", u"REPORT.DOC", "ASCII"},
      {u"straße", u"STRAßE", "ß has no single-unit upper case"},
      {u"ñandú", u"ÑANDÚ", "Latin-1"},
      {u"\U00010428", u"\U00010428", "surrogate units stay, even where the pair has an upper case"},
      {u"ǆ", u"Ǆ", "simple mapping, not title case"},
  };
  // Copies each case, because CharUpper writes into the string while the table is const.
  for (auto c : cases) {
    CharUpper(c.in.data());
    EXPECT_EQ(c.in, c.out) << c.why;
  }
}

TEST(CharUpper, AsciiAgreesWithTheUnicodeMapping) {
  for (char16_t unit = 0; unit < 0x80; ++unit)
    EXPECT_EQ(CharUpperUnit(unit), static_cast<char16_t>(u_toupper(unit))) << static_cast<int>(unit);
}

}  // namespace

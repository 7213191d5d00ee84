/*
 * Checks the text helpers at their limits and against ICU. Small tables of cases fix the cutting
 * of FixedText, the rejection of malformed UTF-8, the replacement of lone surrogates and the
 * unit-by-unit upper-casing. Broader tests then compare the two conversions with ICU's on
 * hand-picked edges and on 20000 generated texts each way, and the upper-casing on all 65536
 * units. The generated texts come from a generator with a fixed start, so a failure repeats on the
 * next run.
 */
#include "base/text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_case.h"

namespace {

// ICU's own conversions, which ours are held to.
std::optional<std::u16string> IcuUtf8ToUtf16(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // With no destination, ICU only measures: it sets the needed length and reports a buffer
  // overflow, which is therefore not an error here. Malformed input gives another failure code and
  // ends in nullopt.
  u_strFromUTF8(nullptr, 0, &needed, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string result(static_cast<std::size_t>(needed), u'\0');
  // ICU functions return at once when the status passed in is already a failure, so the overflow
  // has to be cleared before the second call.
  status = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), needed, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return result;
}

// Measures first and converts second, like the function above, but a lone surrogate is no failure:
// it is written as U+FFFD, the behaviour expected of Utf16ToUtf8.
std::string IcuUtf16ToUtf8(const std::u16string& utf16) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  const auto length = static_cast<int32_t>(utf16.size());
  u_strToUTF8WithSub(nullptr, 0, &needed, utf16.data(), length, 0xFFFD, nullptr, &status);
  std::string result(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  // The buffer has no room for a terminator. ICU reports that as a warning, which U_FAILURE does
  // not count.
  u_strToUTF8WithSub(result.data(), needed, nullptr, utf16.data(), length, 0xFFFD, nullptr, &status);
  return U_FAILURE(status) ? std::string() : result;
}

// A fixed stream of numbers, the same on every run.
struct Numbers {
  uint32_t state = 12345;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    // The state wraps modulo 2^32, where the low bits of such a generator repeat after short
    // periods (the lowest merely alternates). Dropping eight of them keeps the small remainders
    // taken by the callers varied.
    return state >> 8;
  }
};

// Five units hold four of text and the terminator. Append obeys the same limit: after "ab" there
// is room for "cd" only.
TEST(FixedText, CutsToCapacityLessOne) {
  FixedText<5> text;
  text.Assign(u"abcdefg");
  EXPECT_EQ(text.View(), u"abcd");
  EXPECT_EQ(text.units[4], u'\0');
  text.Assign(u"ab");
  text.Append(u"cdef");
  EXPECT_EQ(text.View(), u"abcd");
}

// With no terminator in the four units, the length stops at three, as though the last unit were
// one.
TEST(FixedText, UnterminatedFieldIsReadWithinItsUnits) {
  FixedText<4> text;
  for (auto& unit : text.units) unit = u'x';
  EXPECT_EQ(text.Length(), 3u);
  EXPECT_EQ(text.View(), u"xxx");
}

TEST(Utf, RoundTripsAndRejectsBadBytes) {
  // The literal is split before "e" because a \x escape takes in every hex digit that follows, and
  // "e" is one.
  EXPECT_EQ(Utf8ToUtf16("Gr\xC3\xBC\xC3\x9F"
                        "e \xF0\x9F\x98\x80"),
            std::u16string(u"Grüße \U0001F600"));
  EXPECT_EQ(Utf16ToUtf8(u"Grüße \U0001F600"),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80");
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
  // Each case is copied because CharUpper changes the text in place and the table is const.
  for (auto c : cases) {
    CharUpper(c.in.data());
    EXPECT_EQ(c.in, c.out) << c.why;
  }
}

TEST(CharUpper, AsciiAgreesWithTheUnicodeMapping) {
  for (char16_t unit = 0; unit < 0x80; ++unit)
    EXPECT_EQ(CharUpperUnit(unit), static_cast<char16_t>(u_toupper(unit))) << static_cast<int>(unit);
}

TEST(Utf, ConvertsAsIcuDoes) {
  // The edges of well-formed UTF-8: overlong forms, encoded surrogates, the
  // last code point and past it, cut and stray continuation bytes.
  std::vector<std::string> bytes = {"",
                                    std::string("a\0b", 3),
                                    "\xC0\x80",
                                    "\xC1\xBF",
                                    "\xC2\x80",
                                    "\xDF\xBF",
                                    "\xE0\x80\x80",
                                    "\xE0\xA0\x80",
                                    "\xED\x9F\xBF",
                                    "\xED\xA0\x80",
                                    "\xED\xBF\xBF",
                                    "\xEE\x80\x80",
                                    "\xEF\xBF\xBF",
                                    "\xF0\x8F\xBF\xBF",
                                    "\xF0\x90\x80\x80",
                                    "\xF4\x8F\xBF\xBF",
                                    "\xF4\x90\x80\x80",
                                    "\xF5\x80\x80\x80",
                                    "\xF8\x88\x80\x80\x80",
                                    "\x80",
                                    "\xBF",
                                    "\xE2\x82",
                                    "\xF0\x9F\x98",
                                    "x\xE2\x82\xACy",
                                    "\xFE",
                                    "\xFF"};
  // Short runs of bytes drawn mostly from the lead and continuation ranges.
  Numbers numbers;
  // Holds both sides of the limits that depend on the lead byte: 0x8F and 0x90 for the second byte
  // after 0xF0 and 0xF4, 0x9F and 0xA0 after 0xE0 and 0xED.
  const uint8_t pool[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                          0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
  for (int n = 0; n < 20000; ++n) {
    // Zero to six bytes, enough for a whole four-byte sequence with something before or after it.
    std::string run(numbers.Next() % 7, '\0');
    for (auto& byte : run) byte = static_cast<char>(pool[numbers.Next() % std::size(pool)]);
    bytes.push_back(run);
  }
  // Optionals are compared, so both sides must reject a text, or both accept it with the same
  // result.
  for (const auto& text : bytes) EXPECT_EQ(Utf8ToUtf16(text), IcuUtf8ToUtf16(text)) << testing::PrintToString(text);

  // UTF-16 with pairs, lone and reversed surrogates, at every place.
  std::vector<std::u16string> units = {u"",
                                       u"\U0010FFFF",
                                       std::u16string{0xDBFF},
                                       std::u16string{0xDC00, 0xD800},
                                       std::u16string{0xD800, u'a'},
                                       std::u16string{u'a', 0xDFFF}};
  // Takes in the units around which the UTF-8 length changes (0x7F to 0x80, 0x7FF to 0x800) and
  // the first and last of the high and the low surrogates.
  const char16_t unitPool[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF,
                               0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
  for (int n = 0; n < 20000; ++n) {
    std::u16string run(numbers.Next() % 6, u'\0');
    for (auto& unit : run) unit = unitPool[numbers.Next() % std::size(unitPool)];
    units.push_back(run);
  }
  for (const auto& text : units) EXPECT_EQ(Utf16ToUtf8(text), IcuUtf16ToUtf8(text)) << testing::PrintToString(text);
}

// The counter is wider than a unit so that the loop can end: a char16_t would wrap from 0xFFFF to
// 0 and stay within the limit.
TEST(CharUpper, EveryUnitAgreesWithIcusSimpleMapping) {
  // Surrogate units, and units whose upper case lies past the BMP, stay.
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    const UChar32 upper = u_toupper(unit);
    const char16_t expected = U16_IS_SURROGATE(unit) || upper > 0xFFFF ? unit : static_cast<char16_t>(upper);
    ASSERT_EQ(CharUpperUnit(unit), expected) << std::hex << code;
  }
}

}  // namespace

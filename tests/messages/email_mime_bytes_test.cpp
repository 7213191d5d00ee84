// The email search of the edition that reads the MIME text: the text as
// bytes, each byte one unit, and how much of it is read.

#include <gtest/gtest.h>

#include <string>

#include "tests/messages/email_search_support.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using email_search_testing::EmailSearchTest;
using email_search_testing::Subjects;
using message_testing::Counters;
using message_testing::Inbox;
using message_testing::Stores;
using testing_support::TestDevice;

using namespace std::string_literals;

class MimeBytesTest : public EmailSearchTest {
 protected:
  void SetUp() override {
    EmailSearchTest::SetUp();
    OnlyField(&SearchOptions::mailContent);
  }
};

TEST_F(MimeBytesTest, EachByteIsOneUnit) {
  // The fixture's MIME text is the UTF-8 of its string: "é" is two bytes.
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "cafe"}, {"mime", "\r\ncaf\u00e9 ok\r\n"}}})}));
  matchCase_ = true;
  EXPECT_EQ(Found(u"caf\u00c3\u00a9 ok"), Subjects{"cafe"});
  EXPECT_TRUE(Found(u"caf\u00e9").empty());
}

TEST_F(MimeBytesTest, AZeroByteEndsTheText) {
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "zero"}, {"mime", "\r\nbefore\0after\r\n"s}},
                                           {{"subject", "next"}, {"mime", "\r\nafter\r\n"}}})}));
  EXPECT_EQ(Found(u"before"), Subjects{"zero"});
  EXPECT_EQ(Found(u"after"), Subjects{"next"});
}

TEST_F(MimeBytesTest, TextsWithoutLineEndings) {
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "bare"}, {"mime", "To: Ann <ann@x> then words"}},
                                           {{"subject", "lone cr"}, {"mime", "To: Bob\rSubject: s\r\rwords"}}})}));
  EXPECT_TRUE(Found(u"words").empty()) << "a text that ends inside its header block has no content";
  OnlyField(&SearchOptions::mailRecipients);
  EXPECT_EQ(Found(u"ann@x>"), Subjects{"bare"});
  EXPECT_EQ(Found(u"words"), Subjects{"lone cr"}) << "without a > the recipients run to the end of the line";
}

TEST_F(MimeBytesTest, AtMostTenKilobytesAreRead) {
  // The content is taken from the first 10239 units of the text only.
  const auto padded = [](std::size_t at) {
    return "\r\n" + std::string(at - 2, 'x') + "needle" + std::string(5000, 'y');
  };
  const std::size_t lastFit = 10239 - 6;
  TestDevice device(Stores({Inbox(
      "Mail", {{{"subject", "fits"}, {"mime", padded(lastFit)}},
               {{"subject", "cut"}, {"mime", padded(lastFit + 1)}},
               {{"subject", "long header"}, {"mime", "X-Long: " + std::string(11000, 'h') + "\r\n\r\nneedle\r\n"}}})}));
  EXPECT_EQ(Found(u"needle"), Subjects{"fits"});
  EXPECT_LE(Counters().largestRead, 10240) << "no message gives more than ten pieces of 1024 bytes";
  OnlyField(&SearchOptions::mailRecipients);
  EXPECT_TRUE(Found(u"needle").empty());
}

}  // namespace

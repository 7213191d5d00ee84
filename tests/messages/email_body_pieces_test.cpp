// The email search of the edition that reads the plain-text body: how much
// of the body is read.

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

// The body is read in at most ten pieces of 511 units.
TEST_F(EmailSearchTest, TheBodyIsReadAsFarAsTenPieces) {
  const auto padded = [](std::size_t at) { return std::string(at, 'x') + "needle" + std::string(100, 'y'); };
  const std::size_t lastFit = 5110 - 6;
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "fits"}, {"body", padded(lastFit)}},
                                           {{"subject", "cut"}, {"body", padded(lastFit + 1)}}})}));
  OnlyField(&SearchOptions::mailContent);
  EXPECT_EQ(Found(u"needle"), Subjects{"fits"});
  EXPECT_LE(Counters().largestRead, 10220);
}

}  // namespace

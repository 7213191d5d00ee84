// The search run of the phone kinds, which only the edition with phone kinds
// has, over the device with an item of every kind.

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/search_run_support.h"

namespace {

using search_run_testing::Row;
using search_run_testing::RunRows;
using search_run_testing::SearchRun;

TEST_F(SearchRun, PhoneKindsWithAPhone) {
  ASSERT_TRUE(DecideHasPhone());
  EXPECT_EQ(RunRows(*tables_, ItemKind::Sms, u"ann"),
            (std::vector<Row>{{"Ann Lee", "+1555123-4567  3/5/2008  10:0:0"}}));
  EXPECT_EQ(RunRows(*tables_, ItemKind::PhoneCall, u"ann"),
            (std::vector<Row>{{"Ann Lee", "(555) 123-4567w  5/3 23:59:50 to 5/4 0:0:10  "}}));
  // All Items: files, SMS, tasks, appointments, contacts, email, calls.
  EXPECT_EQ(RunRows(*tables_, ItemKind::AllItems, u"ann"),
            (std::vector<Row>{{"Ann Lee", "+1555123-4567  3/5/2008  10:0:0"},
                              {"Ann Lee", "Acme Ltd  555-1234  ann@example.com"},
                              {"Budget", "from ann@example.com"},
                              {"Ann Lee", "(555) 123-4567w  5/3 23:59:50 to 5/4 0:0:10  "}}));
}

}  // namespace

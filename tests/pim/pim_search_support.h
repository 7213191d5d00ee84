#pragma once
// What the PIM search tests share: the options and Match Case each test
// searches with, store counters cleared before and checked after it, and
// query buffers as the search run hands them out.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "core/options.h"
#include "core/query_buffer.h"
#include "host/programs/display_log.h"
#include "host/store/pim/pim_counters.h"
#include "search/run/result_tables.h"

namespace pim_testing {

// The searcher's own copy of the query.
struct Query {
  char16_t units[kQueryUnits] = {};
  explicit Query(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size() && i < kQueryLength; ++i) units[i] = text[i];
  }
  operator char16_t*() { return units; }
};

class PimSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOptions(options_);
    host::PimStoreCounters() = {};
    host::PimStoreFaults() = {};
    host::ClearRecordedPimDisplays();
  }
  void TearDown() override {
    EXPECT_TRUE(host::PimStoreCounters().AllReleased()) << "something of the store was not released";
    host::PimStoreFaults() = {};
  }

  // What the searches of the test read.
  SearchOptions options_{};
  bool matchCase_ = false;

  // The tables the searches of the test fill.
  std::unique_ptr<ResultTables> tables_ = std::make_unique<ResultTables>();
  TaskResults& taskResults = tables_->taskResults;
  ContactResults& contactResults = tables_->contactResults;
  AppointmentResults& appointmentResults = tables_->appointmentResults;

 private:
  host::PimDisplayLog displays_;
};

}  // namespace pim_testing

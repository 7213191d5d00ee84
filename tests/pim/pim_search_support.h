#pragma once
// What the PIM search tests share: the options and Match Case restored after
// each test, store counters cleared before and checked after it, and query
// buffers as the search run hands them out.

#include <gtest/gtest.h>

#include <string_view>

#include "core/query_buffer.h"
#include "core/options.h"
#include "host/programs/display_log.h"
#include "host/store/pim/pim_counters.h"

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
    ResetOptions();
    matchCase = 0;
    host::PimStoreCounters() = {};
    host::PimStoreFaults() = {};
    host::ClearRecordedPimDisplays();
  }
  void TearDown() override {
    EXPECT_TRUE(host::PimStoreCounters().AllReleased()) << "something of the store was not released";
    host::PimStoreFaults() = {};
    searchOptions = savedOptions_;
    matchCase = savedMatchCase_;
  }

 private:
  SearchOptions savedOptions_ = searchOptions;
  int32_t savedMatchCase_ = matchCase;
  host::PimDisplayLog displays_;
};

}  // namespace pim_testing

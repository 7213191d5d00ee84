#pragma once
// What the message-store tests share: the store counters and faults cleared
// before each test and checked after it, the options and Match Case put
// back, query buffers as the search run hands them out, and small fixture
// builders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.h"
#include "core/options.h"
#include "core/query_buffer.h"
#include "host/store/messages/messaging_counters.h"
#include "host/store/pim/pim_counters.h"
#include "search/run/result_tables.h"

namespace message_testing {

// The searcher's own copy of the query.
struct Query {
  char16_t units[kQueryUnits] = {};
  explicit Query(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size() && i < kQueryLength; ++i) units[i] = text[i];
  }
  operator char16_t*() { return units; }
};

inline host::MessagingCounters& Counters() { return host::MessagingStoreCounters(); }
inline host::MessagingFaults& Faults() { return host::MessagingStoreFaults(); }

// Clears the counters and faults first; afterwards lets the test free what
// its result tables keep (ReleaseKept) and then checks that everything the
// store or the call log handed out was taken back.
class MessageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOptions(options_);
    Counters() = {};
    Faults() = {};
    host::PimStoreCounters() = {};
  }
  void TearDown() override {
    ReleaseKept();
    EXPECT_TRUE(Counters().AllReleased()) << "something of the message store or the call log was not released";
    EXPECT_EQ(host::PimStoreCounters().comStarts, 0) << "COM was not stopped";
    Faults() = {};
  }
  // Frees what result tables keep between searches, before the check.
  virtual void ReleaseKept() {}

  // What the searches of the test read.
  SearchOptions options_{};
  bool matchCase_ = false;

  // The tables the searches of the test fill.
  std::unique_ptr<ResultTables> tables_ = std::make_unique<ResultTables>();
  EmailResults& emailResults = tables_->emailResults;
  EmailViewRecords& emailViewRecords = tables_->emailViewRecords;
  PhoneKindTable<SmsResults>& smsResults = tables_->smsResults;
  PhoneKindTable<CallResults>& callResults = tables_->callResults;
};

// A fixture of stores: {"stores": [...]}, with more keys merged in.
inline nlohmann::json Stores(nlohmann::json stores, nlohmann::json more = nlohmann::json::object()) {
  nlohmann::json fixture = std::move(more);
  fixture["stores"] = std::move(stores);
  return fixture;
}

// One store with one Inbox.
inline nlohmann::json Inbox(std::string name, nlohmann::json messages) {
  return {{"name", std::move(name)}, {"folders", {{"Inbox", std::move(messages)}}}};
}

// `count` messages whose subjects are `prefix` and their number.
inline nlohmann::json Numbered(const std::string& prefix, int count) {
  nlohmann::json messages = nlohmann::json::array();
  for (int i = 0; i < count; ++i) messages.push_back({{"subject", prefix + std::to_string(i)}});
  return messages;
}

// The texts of a column of a result table, in UTF-8, in table order.
template <typename Table, typename Field>
std::vector<std::string> Column(const Table& table, Field field) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < table.count; ++i) texts.push_back(Utf16ToUtf8((table.entries[i].*field).View()));
  return texts;
}

// Frees the entry ids a result table keeps and empties it.
template <typename Table>
void FreeEntryIds(Table& table) {
  for (int32_t i = 0; i < table.count; ++i) table.entries[i].entryId = {};
  table.count = 0;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace message_testing

#pragma once
// What the search-run tests share: a sink that keeps the rows the run hands
// to the list, a run of one kind for a query (which must leave the device
// folder as it found it), and a device with an item of every kind behind a
// fixture that makes it current.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/detect_phone.h"
#include "core/options.h"
#include "search/run/result_tables.h"
#include "search/run/row_texts.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"
#include "tests/support/device_footprint.h"
#include "tests/support/test_device.h"

namespace search_run_testing {

using nlohmann::json;
using testing_support::TestDevice;

using Row = std::pair<std::string, std::string>;

// Keeps what the run hands to the list, and checks the order of its calls.
class CollectingSink : public RowSink {
 public:
  void ClearRows() override { rows.clear(); }
  void SetRowCountHint(int count) override { hint = count; }
  void AddResultRow(int position, const char16_t* subject, const char16_t* attribute) override {
    // A gap or a repeated position fails the test, and so does a second run into the same sink
    // that does not clear it first.
    EXPECT_EQ(position, static_cast<int>(rows.size())) << "rows come in increasing position";
    rows.emplace_back(Utf16ToUtf8(subject), Utf16ToUtf8(attribute));
  }

  std::vector<Row> rows;
  // Stays -1 when the run gives no hint, which no real count can be.
  int hint = -1;
};

// A run of `kind` into `tables`: the rows it lists.
inline std::vector<Row> RunRows(ResultTables& tables, ItemKind kind, const std::u16string& text,
                                int32_t caseSensitive = 0, int* hint = nullptr) {
  FixedText<30> query;
  query.Assign(text);
  SearchOptions options{};
  ResetOptions(options);
  CollectingSink sink;
  {
    const testing_support::DeviceLeftAsFound unchanged("a search of kind " + std::to_string(static_cast<int>(kind)));
    SearchState search;
    RunSearch({options, caseSensitive != 0, DecideHasPhone(), search, tables}, kind, query.Data(), sink);
  }
  if (hint) *hint = sink.hint;
  return sink.rows;
}

inline json EveryKindDevice() {
  return {
      {"timeZone", "UTC"},
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"files",
       {{{"path", "\\My Documents\\Budget.doc"}, {"text", "any text"}, {"modified", "2008-01-05T07:09:00"}},
        {{"path", "\\My Documents\\Shopping.pwi"}, {"text", "milk"}, {"modified", "2008-03-02T18:00:00"}},
        {{"path", "\\Windows\\pocket.htm"}, {"text", "<b>Contacts</b>"}, {"modified", "2007-12-31T09:05:00"}}}},
      {"contacts",
       {{{"FirstName", "Ann"},
         {"LastName", "Lee"},
         {"CompanyName", "Acme Ltd"},
         {"BusinessTelephoneNumber", "555-1234"},
         {"Email1Address", "ann@example.com"}}}},
      {"appointments",
       {{{"Subject", "Budget review"},
         {"Location", "Room 1"},
         {"Categories", "Work"},
         {"Start", "2008-03-05T23:00:00"},
         {"End", "2008-03-06T00:30:00"}}}},
      {"tasks", {{{"Subject", "Pay rent"}, {"StartDate", "2008-03-03"}, {"DueDate", "2008-04-15"}}}},
      {"stores",
       json::array(
           {{{"name", "ActiveSync"},
             {"folders",
              {{"Inbox",
                {{{"subject", "Budget"},
                  {"sender", "ann@example.com"},
                  {"senderName", "Ann Lee"},
                  {"delivered", "2008-03-05T23:59:00Z"},
                  {"mime",
                   "From: ann@example.com\r\nTo: Bob <bob@example.com>\r\nSubject: Budget\r\n\r\nThe figures.\r\n"},
                  {"body", "The figures."},
                  {"recipients", {{{"name", "Bob"}, {"address", "bob@example.com"}}}}}}}}}},
            {{"name", "SMS"},
             {"folders",
              {{"Inbox",
                {{{"subject", "See you at 5"},
                  {"senderName", "Ann Lee"},
                  {"sender", "+1 (555) 123-4567"},
                  {"delivered", "2008-03-05T10:00:00Z"}}}}}}}})},
      {"calls",
       {{{"start", "2008-05-03T23:59:50Z"},
         {"end", "2008-05-04T00:00:10Z"},
         {"direction", "incoming"},
         {"number", "(555) 123-4567"},
         {"name", "Ann Lee"},
         {"nameType", "w"}}}},
  };
}

class SearchRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }

  TestDevice device_{EveryKindDevice()};
  std::unique_ptr<ResultTables> tables_ = std::make_unique<ResultTables>();
};

}  // namespace search_run_testing

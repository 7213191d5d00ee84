// Emptying a result table: every entry a search may have written comes back
// empty, however the search left the count.

#include "core/result_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/text.h"

namespace {

using Table = ResultTable<FixedText<8>, 4>;

void Add(Table& table, const char16_t* text) {
  table.Next().Assign(text);
  table.Commit();
}

TEST(ResultTable, EmptyingLeavesNoEntryWritten) {
  const struct {
    const char* why;
    std::function<void(Table&)> fill;
  } cases[] = {
      {"a full table",
       [](Table& t) {
         for (const char16_t* text : {u"a", u"b", u"c", u"d"}) Add(t, text);
       }},
      {"a second search that found fewer than the first",
       [](Table& t) {
         for (const char16_t* text : {u"a", u"b", u"c"}) Add(t, text);
         t.count = 0;
         Add(t, u"x");
       }},
      {"an entry begun and never committed",
       [](Table& t) {
         Add(t, u"a");
         t.Next().Assign(u"dropped");
       }},
      {"entries written within a count set directly",
       [](Table& t) {
         t.count = 3;
         t.entries[2].Assign(u"z");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto table = std::make_unique<Table>();
    c.fill(*table);
    table->Empty();
    EXPECT_EQ(table->count, 0);
    for (const auto& entry : table->entries) EXPECT_TRUE(entry.Empty()) << Utf16ToUtf8(entry.View());
    // Emptied once, the table is as new: what the next search writes is emptied again.
    Add(*table, u"next");
    table->Empty();
    EXPECT_TRUE(table->entries[0].Empty());
  }
}

}  // namespace

/*
 * Checks the table of item kinds that searching, the menu and the opening of rows all read. The
 * tests walk its rows and look for what the compiler cannot see: a missing or doubled kind, a
 * function pointer that does not fit the table's way of opening, or a command or name used twice.
 */
#include "search/run/item_kinds.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr ItemKind kSearchedKinds[] = {ItemKind::FileName,    ItemKind::Sms,     ItemKind::Tasks,
                                       ItemKind::Appointment, ItemKind::Contact, ItemKind::Help,
                                       ItemKind::Email,       ItemKind::Note,    ItemKind::PhoneCall};

TEST(ItemKinds, EveryKindButAllItemsHasExactlyOneRow) {
  for (ItemKind kind : kSearchedKinds) {
    int rows = 0;
    for (const ItemKindRow& row : ItemKindRows()) rows += row.kind == kind ? 1 : 0;
    EXPECT_EQ(rows, 1) << "kind " << static_cast<int>(kind);
  }
  EXPECT_EQ(ItemKindRowOf(ItemKind::AllItems), nullptr);
  // Together with the loop this rules out a row of an unlisted kind: nine kinds with one row each
  // already account for all nine rows.
  EXPECT_EQ(ItemKindRows().size(), std::size(kSearchedKinds));
}

// A table that opens by path or position must say how to read it, or
// opening a row would call through nothing.
void ExpectOpenable(const KindTable& table, std::u16string_view name) {
  ASSERT_NE(table.search, nullptr);
  ASSERT_NE(table.count, nullptr);
  ASSERT_NE(table.compose, nullptr);
  const bool byPath = table.opening == EntryOpening::FileExplorer || table.opening == EntryOpening::Browser;
  // Checked in both directions: a path function must be there for the openings that use it and
  // absent for the others.
  EXPECT_EQ(table.path != nullptr, byPath) << std::string(name.begin(), name.end());
  EXPECT_EQ(table.position != nullptr, table.opening == EntryOpening::PimItem) << std::string(name.begin(), name.end());
}

TEST(ItemKinds, EveryTableSearchesCountsComposesAndOpens) {
  for (const ItemKindRow& row : ItemKindRows()) {
    ExpectOpenable(row.own, row.name);
    if (row.inAllItems) ExpectOpenable(*row.inAllItems, row.name);
  }
}

TEST(ItemKinds, OptionsCommandsAndNamesAreNotShared) {
  std::set<uint16_t> commands;
  // Starts with the All Items name, so no kind may take that one either.
  std::set<std::u16string_view> names{kAllItemsName};
  for (const ItemKindRow& row : ItemKindRows()) {
    // Kinds without options of their own share this command, so it is left out.
    if (row.options.command != kCommandOptions) {
      EXPECT_TRUE(commands.insert(row.options.command).second) << row.options.command;
    }
    EXPECT_TRUE(names.insert(row.name).second);
  }
}

}  // namespace

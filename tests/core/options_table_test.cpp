// The table of the options record's fields, against the record itself: the
// table drives the defaults, the command line and the dialogs, so a field it
// misses or misplaces would go unnoticed everywhere at once.

#include "core/options_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "core/options.h"

namespace {

std::size_t SizeOfKind(OptionKind kind) {
  switch (kind) {
    case OptionKind::Flag:
    case OptionKind::Direction:
      return sizeof(int32_t);
    case OptionKind::Date:
      return sizeof(SystemTime);
    case OptionKind::Extension:
      return sizeof(SearchOptions::fileTypedExt);
  }
  return 0;
}

struct ByteRange {
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The bytes no field holds: the legacy record's reserved block.
template <typename Options>
ByteRange ReservedBlockOf() {
  if constexpr (requires(Options o) { o.reserved; })
    return {offsetof(Options, reserved), sizeof(Options::reserved)};
  else
    return {};
}

std::size_t ReservedBytesAt(std::size_t offset) {
  const ByteRange reserved = ReservedBlockOf<SearchOptions>();
  return reserved.size != 0 && offset == reserved.offset ? reserved.size : 0;
}

TEST(OptionsTable, CoversEveryByteOfTheRecordInItsOrder) {
  std::size_t next = 0;
  for (const OptionField& field : OptionFields()) {
    next += ReservedBytesAt(next);
    EXPECT_EQ(field.offset, next) << field.name << " is not where the field before it ends";
    next = field.offset + SizeOfKind(field.kind);
  }
  next += ReservedBytesAt(next);
  EXPECT_EQ(next, sizeof(SearchOptions)) << "the record holds fields the table lacks";
}

TEST(OptionsTable, NamesAndControlsAreEachOnce) {
  std::set<std::string_view> names;
  std::set<std::pair<OptionsDialog, uint16_t>> controls;
  for (const OptionField& field : OptionFields()) {
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_TRUE(controls.insert({field.dialog, field.control}).second) << field.name;
    EXPECT_EQ(OptionShownBy(field.dialog, field.control), &field) << field.name;
  }
  EXPECT_EQ(OptionShownBy(OptionsDialog::Task, 0), nullptr);
}

// Only flags and directions have a default; dates and the typed ending are
// kept, and so is every byte no field holds.
TEST(OptionsTable, ResetGivesTheDefaultsAndKeepsTheRest) {
  const SearchOptions saved = searchOptions;
  std::memset(static_cast<void*>(&searchOptions), 0x5A, sizeof searchOptions);
  ResetOptions();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&searchOptions);
  std::size_t defaulted = 0;
  for (const OptionField& field : OptionFields()) {
    const bool hasDefault = field.kind == OptionKind::Flag || field.kind == OptionKind::Direction;
    ASSERT_EQ(field.defaultValue.has_value(), hasDefault) << field.name;
    if (hasDefault) {
      EXPECT_EQ(OptionValue(searchOptions, field), *field.defaultValue) << field.name;
      ++defaulted;
    } else {
      for (std::size_t i = 0; i < SizeOfKind(field.kind); ++i)
        EXPECT_EQ(bytes[field.offset + i], 0x5A) << field.name << " changed";
    }
  }
  const ByteRange reserved = ReservedBlockOf<SearchOptions>();
  for (std::size_t i = 0; i < reserved.size; ++i)
    EXPECT_EQ(bytes[reserved.offset + i], 0x5A) << "the reserved bytes changed";
  EXPECT_GT(defaulted, 20u);
  searchOptions = saved;
}

}  // namespace

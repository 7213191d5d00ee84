#pragma once
// A fixed-capacity result table: a global array of fixed-width records and
// the signed 32-bit count of filled entries. Searchers append and stop at
// the capacity; nothing is allocated for results.

#include <cstddef>
#include <cstdint>

template <typename Entry, std::size_t Capacity>
struct ResultTable {
  static constexpr std::size_t capacity = Capacity;

  Entry entries[Capacity] = {};
  int32_t count = 0;

  bool Full() const { return count >= static_cast<int32_t>(Capacity); }

  // The next free entry; only valid while !Full(). The caller fills it, then
  // calls Commit().
  Entry& Next() { return entries[count]; }
  void Commit() { ++count; }

  // Every entry back to its empty state, count 0 (start-up).
  void Empty() {
    for (auto& entry : entries) entry = Entry{};
    count = 0;
  }
};

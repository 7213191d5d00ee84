#pragma once
// A fixed-capacity result table: an array of fixed-width records and
// the signed 32-bit count of filled entries. Searchers append and stop at
// the capacity; nothing is allocated for results.

#include <algorithm>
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
  Entry& Next() {
    reached_ = std::max(reached_, count + 1);
    return entries[count];
  }
  void Commit() { ++count; }

  // Every entry back to its empty state, count 0. Entries past every one
  // handed out by Next() or counted are as they were made, so only those
  // before are emptied.
  void Empty() {
    const int32_t used = std::clamp(std::max(reached_, count), int32_t{0}, static_cast<int32_t>(Capacity));
    for (int32_t i = 0; i < used; ++i) entries[i] = Entry{};
    count = 0;
    reached_ = 0;
  }

 private:
  int32_t reached_ = 0;  // entries [0, reached_) may have been written
};

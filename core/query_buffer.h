#pragma once
// The query a searcher gets: at most kQueryLength units read from the Find
// box, in a buffer of kQueryUnits that the searcher may fold in place.

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kQueryUnits = 30;
inline constexpr std::size_t kQueryLength = kQueryUnits - 1;

// A searcher's own copy of a query, cut to kQueryLength units.
struct QueryBuffer {
  char16_t units[kQueryUnits] = {};

  // From a terminated text; nothing past the terminator is read.
  explicit QueryBuffer(const char16_t* query) {
    for (std::size_t i = 0; i < kQueryLength && query[i] != 0; ++i) units[i] = query[i];
  }
  explicit QueryBuffer(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size() && i < kQueryLength; ++i) units[i] = text[i];
  }
};

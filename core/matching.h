#pragma once
// The three comparisons every search uses. They compare unit by unit and know
// nothing of case: the searchers fold both texts to upper case around them
// when Match Case is off.
//
// Note the conventions: EndsWith answers 1 for a match; the two substring
// tests answer 0 for a match (a comparison-style result) and 1 otherwise.

#include <cstddef>
#include <span>

#include "base/ascii_skip.h"

// 1 when `text` ends with `suffix`; 0 when it does not, when either is empty,
// or when the suffix is longer than the text.
int EndsWith(const char16_t* text, const char16_t* suffix);

// 0 when `pattern` occurs in `text`; 1 when it does not or either is null.
// An empty pattern occurs in every text.
int FindText(const char16_t* text, const char16_t* pattern);

// 0 when `pattern` occurs in the zero-terminated byte text `bytes`, each
// pattern unit compared by its low 8 bits; 1 when it does not or either is
// null. Bytes after the first zero byte are never looked at.
int FindTextInBytes(const char* bytes, const char16_t* pattern);

// True when `query` (zero-terminated, already folded when `fold`) occurs in
// the stored text `utf8` read as stored_utf8 reads it (the units SQLite
// makes of it), cut to its first `unitLimit` units and up to its first zero
// unit, each unit upper-cased (CharUpperUnit) as it is compared when `fold`.
// The answer of the same test on the converted text, without converting it.
// The empty query occurs in every text; a null one in none.
bool ContainsStoredText(std::span<const unsigned char> utf8, std::size_t unitLimit, const char16_t* query, bool fold);

namespace matching_detail {
class UnitFold;
}  // namespace matching_detail

// A query made ready once for many stored-text tests: ContainsStoredText
// with the query's length, the bytes that can start a match and the fold
// worked out once.
class StoredTextQuery {
 public:
  StoredTextQuery(const char16_t* query, bool fold);
  // ContainsStoredText(utf8, unitLimit, query, fold).
  bool FoundIn(std::span<const unsigned char> utf8, std::size_t unitLimit) const;

 private:
  const char16_t* query_;
  std::size_t length_;
  const matching_detail::UnitFold* fold_;  // null when compared as typed
  ascii_skip::StopBytes starts_{0, 0};     // the ASCII bytes that can start a match
};

// A query made ready once for the names of a walk: whether it (zero-
// terminated, already folded when `fold`) occurs in a listed name held as
// the bytes the file system keeps it under, read as the units of the device
// name (base/host_name_units.h), each upper-cased (CharUpperUnit) as it is
// compared when `fold`. The answer of FindText on the converted name,
// upper-cased when `fold`, without converting it. The empty query occurs in
// every name; a null one in none.
class ListedNameQuery {
 public:
  ListedNameQuery(const char16_t* query, bool fold);
  bool FoundIn(std::span<const unsigned char> hostName) const;

 private:
  const char16_t* query_;
  std::size_t length_;
  const matching_detail::UnitFold* fold_;  // null when compared as typed
  ascii_skip::StopBytes starts_{0, 0};     // the ASCII bytes that can start a match
};

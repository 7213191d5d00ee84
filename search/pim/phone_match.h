#pragma once
// The telephone-number match: a substring test that ignores the separators
// people type into numbers ("(555) 123-4567" is found by "5551234").

#include <cstddef>
#include <span>
#include <string_view>

#include "core/matching.h"

// 0 when `query` occurs in `text` once the edition's separators are left out
// of `text`; 1 when it does not, when either text is empty or null.
//
// The query is taken as it is: a query holding a separator never matches.
// The stripped copy of `text` holds Edition::phoneStripWidth - 1 units; a text
// whose stripped form is longer is searched in its first units only, and
// nothing is written past the copy.
int FindPhoneText(const char16_t* text, const char16_t* query);

// The same test on `text` as far as its first zero unit (or its end), each
// unit upper-cased (as CharUpper does) before it is stripped when `fold`:
// FindPhoneText's answer on a folded copy of the text, without the copy.
int FindPhoneTextFolded(std::u16string_view text, const char16_t* query, bool fold);

// The same test on a text as the store holds it (base/stored_utf8.h), read
// where it lies as far as its first `unitLimit` units: FindPhoneTextFolded's
// answer on the converted text cut there, without converting it.
int FindPhoneStoredFolded(std::span<const unsigned char> stored, std::size_t unitLimit, const char16_t* query,
                          bool fold);

// FindPhoneStoredFolded made ready once for many stored texts: the scan for
// the query's first unit is prepared with the query. The query must outlive
// the object, which stays where it was made.
class StoredPhoneQuery {
 public:
  StoredPhoneQuery(const char16_t* query, bool fold);
  StoredPhoneQuery(const StoredPhoneQuery&) = delete;
  StoredPhoneQuery& operator=(const StoredPhoneQuery&) = delete;

  // FindPhoneStoredFolded(stored, unitLimit, query, fold) == 0.
  bool FoundIn(std::span<const unsigned char> stored, std::size_t unitLimit) const;

 private:
  const char16_t* query_;
  bool fold_;
  char16_t first_[2] = {0, 0};  // the query's first unit, as a query of its own
  StoredTextQuery firstUnit_;   // declared after first_, which it reads
};

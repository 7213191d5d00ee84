#pragma once
// What the three PIM searches share around the text tests: the query folded
// once, the whole property tested as it is folded, and kept texts cut to
// their field.

#include <optional>
#include <string_view>

#include "base/text.h"
#include "core/matching.h"
#include "platform/pim.h"
#include "search/pim/phone_match.h"

// With Match Case off (`matchCase` false), folds the searcher's query buffer
// to upper case in place. Folding is idempotent, so folding the query once
// stands for folding it before every test.
void PrepareQuery(bool matchCase, char16_t* query);

// Tests one property at a time against the prepared query; one object
// serves one search (one query). With Match Case
// off each unit of the property is upper-cased as it is compared; the text
// as read is never changed, nor copied. The answers are those of FindText
// and FindPhoneText on a folded copy of the property up to its first zero
// unit.
class PropertyMatch {
 public:
  // Compares as typed with `matchCase`, else folded.
  explicit PropertyMatch(bool matchCase) : matchCase_(matchCase) {}

  // The query occurs in the property (FindText gives 0).
  bool ContainsText(std::u16string_view property, const char16_t* query);
  // The same test on a property as the store holds it, read where it lies
  // and never converted.
  bool ContainsText(const platform::BString& property, const char16_t* query);
  // The query occurs in the property once its separators are left out
  // (FindPhoneText gives 0).
  bool ContainsPhone(std::u16string_view property, const char16_t* query);
  bool ContainsPhone(const platform::BString& property, const char16_t* query);

 private:
  // The query made ready for the stored-text tests, once for the search.
  struct Prepared {
    Prepared(const char16_t* query, bool fold) : text(query, fold), phone(query, fold) {}
    StoredTextQuery text;
    StoredPhoneQuery phone;
  };
  const Prepared& PreparedFor(const char16_t* query) {
    if (!prepared_ || preparedFor_ != query) Prepare(query);
    return *prepared_;
  }
  void Prepare(const char16_t* query);

  bool matchCase_;
  std::optional<Prepared> prepared_;
  const char16_t* preparedFor_ = nullptr;
};

// Copies `text` into `field`, cut to the field's width less one. A cut that
// would split a pair of surrogates keeps neither half.
template <std::size_t N>
void KeepText(FixedText<N>& field, std::u16string_view text) {
  if (text.size() > N - 1) {
    std::size_t keep = N - 1;
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
    text = text.substr(0, keep);
  }
  field.Assign(text);
}

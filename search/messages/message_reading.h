#pragma once
// What the email and SMS searches share when they read and test a message:
// one property at a time, the delivered day in the device's local time, the
// date rule of the options, and the folded text test.

#include <cstdint>
#include <optional>
#include <span>

#include "base/stored_utf8.h"
#include "base/text.h"
#include "core/matching.h"
#include "platform/messaging.h"
#include "platform/time.h"
#include "search/messages/folded_search.h"

// The value of `tag` read on its own (GetProps, MAPI_UNICODE); null when the
// read fails or the value has another tag. It lives as long as `values`.
const platform::PropValue* ReadProp(platform::MapiProp& object, uint32_t tag, platform::PropValueArray& values);

// Replaces `field` by the text property `tag`, cut to the field; empty (and
// false) when the message lacks it.
template <std::size_t N>
bool ReadTextProp(platform::MapiProp& object, uint32_t tag, FixedText<N>& field) {
  field.Clear();
  platform::PropValueArray values;
  const platform::PropValue* value = ReadProp(object, tag, values);
  if (!value || !value->text) return false;
  field.Assign(value->text);
  return true;
}

// A text property's tag in the 8-bit type, which a contents table answers
// with the text as the store holds it (platform::kPropTypeString8).
constexpr uint32_t StoredTextTag(uint32_t textTag) {
  return platform::PropTag(platform::PropId(textTag), platform::kPropTypeString8);
}

// A message that cannot be opened shows no properties in its contents-table
// row (every column but its entry id missing with no access); the searches
// pass it over.
inline bool CannotBeOpened(std::span<const platform::PropValue> row) {
  for (const platform::PropValue& value : row)
    if (platform::PropType(value.tag) == platform::kPropTypeError && value.error == platform::kMapiErrorNoAccess)
      return true;
  return false;
}

// The text of a row value read in place: the stored UTF-8 of the 8-bit type
// or a UTF-16 text; a missing value (or any other) holds none.
inline bool IsStoredText(const platform::PropValue& value) {
  return platform::PropType(value.tag) == platform::kPropTypeString8;
}
inline bool IsUnicodeText(const platform::PropValue& value) {
  return platform::PropType(value.tag) == platform::kPropTypeUnicode && value.text != nullptr;
}

// Replaces `field` by the text of `value`, cut to the field, as ReadTextProp
// reads the same property of the message.
template <std::size_t N>
void ReadRowText(const platform::PropValue& value, FixedText<N>& field) {
  field.Clear();
  if (IsUnicodeText(value)) return field.Assign(value.text);
  if (!IsStoredText(value)) return;
  stored_utf8::Units units(value.utf8, N - 1);
  std::size_t length = 0;
  char16_t unit;
  while (units.Next(unit) && unit != 0) field.units[length++] = unit;
  field.units[length] = 0;
}

// Whether the query occurs in the text of `value` as ReadRowText would cut
// it into a FixedText<N>, each unit folded as it is compared when `fold`:
// the answer of ContainsFoldedText on that field, without reading it there.
template <std::size_t N>
bool RowTextContains(const platform::PropValue& value, const char16_t* query, bool fold) {
  return RowTextContains<N>(value, StoredTextQuery(query, fold), query, fold);
}

// The same test with the query made ready once (`stored`, of `query` and
// `fold`).
template <std::size_t N>
bool RowTextContains(const platform::PropValue& value, const StoredTextQuery& stored, const char16_t* query,
                     bool fold) {
  if (IsStoredText(value)) return stored.FoundIn(value.utf8, N - 1);
  FixedText<N> field;
  ReadRowText(value, field);
  return ContainsFoldedText(field.CStr(), query, fold);
}

// A UTC file time as calendar fields of the device's local time; nothing
// when it cannot be converted.
std::optional<SystemTime> LocalCalendarTime(const FileTime& utc);

// The date rule of the email and SMS options. With `filter` 0 every message
// passes; with 1 the message's delivered day is compared with the chosen
// day: direction 0 ("Before") passes the chosen day and earlier ones, 1
// ("After") only later ones. Any other filter or direction passes nothing,
// and neither does a message without a delivered day (`delivered` null).
bool PassesDateRule(int32_t filter, int32_t direction, const SystemTime& chosen, const SystemTime* delivered);

// The field test: with Match Case off, `text` (a working copy) is folded to
// upper case in place first. True when the query occurs in it.
bool FieldMatches(bool matchCase, char16_t* text, const char16_t* query);

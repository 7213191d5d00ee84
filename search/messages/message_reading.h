#pragma once
// What the email and SMS searches share when they read and test a message:
// one property at a time, the delivered day in the device's local time, the
// date rule of the options, and the folded text test.

#include <cstdint>
#include <optional>

#include "base/text.h"
#include "platform/messaging.h"
#include "platform/time.h"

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
bool FieldMatches(char16_t* text, const char16_t* query);

/*
 * Reads single message properties and applies the date and text tests; a failed read or time
 * conversion is answered with null or an empty optional.
 */
#include "search/messages/message_reading.h"

#include "core/matching.h"
#include "core/options.h"
#include "platform/text_case.h"
#include "platform/time_conversion.h"
#include "search/pim/date_functions.h"

const platform::PropValue* ReadProp(platform::MapiProp& object, uint32_t tag, platform::PropValueArray& values) {
  const uint32_t tags[] = {tag};
  if (!platform::Succeeded(object.GetProps(tags, platform::MAPI_UNICODE, values))) return nullptr;
  // GetProps can succeed overall although the property is missing; the value's tag then carries
  // the error type, so the tag has to be compared too.
  if (values.Count() != 1 || values[0].tag != tag) return nullptr;
  return &values[0];
}

std::optional<SystemTime> LocalCalendarTime(const FileTime& utc) {
  FileTime local;
  SystemTime fields;
  if (!platform::FileTimeToLocalFileTime(utc, local) || !platform::FileTimeToSystemTime(local, fields))
    return std::nullopt;
  return fields;
}

bool PassesDateRule(int32_t filter, int32_t direction, const SystemTime& chosen, const SystemTime* delivered) {
  if (filter == 0) return true;
  if (filter != 1 || delivered == nullptr) return false;
  if (direction == 0) return DateIsAfter(*delivered, chosen) == 0;  // Before, the chosen day included
  if (direction == 1) return DateIsAfter(*delivered, chosen) == 1;  // After
  return false;
}

bool FieldMatches(bool matchCase, char16_t* text, const char16_t* query) {
  // Only the text is folded here; the query must arrive in upper case already.
  if (!matchCase) CharUpper(text);
  return FindText(text, query) == 0;
}

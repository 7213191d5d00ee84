/*
 * Sets one field of searchOptions from a NAME=VALUE text, or prints every field in that form. Both
 * ways walk the table from OptionFields, and a field's kind picks the code that parses or formats
 * it. Each setter checks the whole value before it writes, so a refused setting leaves
 * searchOptions as it was and puts the reason in error. Changes are made in memory only.
 */
#include "launcher/option_fields.h"

#include <string>

#include "core/options.h"
#include "core/options_table.h"
#include "base/text.h"
#include "host/time/civil_time.h"

namespace {

using host::CivilTime;
using host::CivilToUnixSeconds;
using host::ParseIsoTime;

constexpr int kFirstYear = 1601, kLastYear = 9999;

int DayOfWeek(const CivilTime& day) {
  const int64_t days = CivilToUnixSeconds(day) / 86400;  // whole days: the time of day is 0
  // 0 is Sunday: day 0 gives 4, Thursday. Days before 1970 are negative and so can be the
  // remainder: day -5 gives -1, which the added 7 turns into 6, Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);     // 1 January 1970 was a Thursday
}

bool SetDate(const OptionField& field, std::string_view value, std::string& error) {
  // The length check keeps out a date followed by a time, so the time of day is 0 as DayOfWeek
  // expects.
  const auto day = value.size() == 10 ? ParseIsoTime(std::string(value), /*allowDateOnly=*/true, nullptr)
                                      : std::nullopt;
  if (!day || day->year < kFirstYear || day->year > kLastYear) {
    error = "--option " + std::string(field.name) + ": expected a date YYYY-MM-DD from 1601 to 9999, found \"" +
            std::string(value) + "\"";
    return false;
  }
  SystemTime& date = OptionDate(searchOptions, field);
  date = SystemTime{};
  date.year = static_cast<uint16_t>(day->year);
  date.month = static_cast<uint16_t>(day->month);
  date.day = static_cast<uint16_t>(day->day);
  date.dayOfWeek = static_cast<uint16_t>(DayOfWeek(*day));
  return true;
}

bool SetFlag(const OptionField& field, std::string_view value, std::string& error) {
  if (value != "0" && value != "1") {
    error = "--option " + std::string(field.name) + ": expected 0 or 1, found \"" + std::string(value) + "\"";
    return false;
  }
  OptionValue(searchOptions, field) = value == "1" ? 1 : 0;
  return true;
}

bool SetExtension(const OptionField& field, std::string_view value, std::string& error) {
  auto& extension = OptionExtension(searchOptions, field);
  const auto text = Utf8ToUtf16(value);
  // Sizes are in UTF-16 units and must stay below capacity: with capacity 8, 7 units fit, and a
  // character outside the basic plane uses two. Bytes that are not UTF-8 get the same message.
  if (!text || text->size() >= extension.capacity) {
    error = "--option " + std::string(field.name) + ": expected a text of at most " + std::to_string(extension.capacity - 1) +
            " characters, found \"" + std::string(value) + "\"";
    return false;
  }
  extension.Assign(*text);
  return true;
}

std::string ValueText(const OptionField& field) {
  switch (field.kind) {
    case OptionKind::Flag:
    case OptionKind::Direction:
      return std::to_string(OptionValue(searchOptions, field));
    case OptionKind::Date: {
      const SystemTime& date = OptionDate(searchOptions, field);
      // Three 16-bit numbers of up to 5 digits and two dashes make at most 17 characters plus the
      // zero.
      char text[24];
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.year, date.month, date.day);
      return text;
    }
    case OptionKind::Extension:
      return Utf16ToUtf8(OptionExtension(searchOptions, field).View());
  }
  return {};
}

std::string FieldNames() {
  std::string names;
  for (const auto& field : OptionFields()) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

}  // namespace

bool SetOptionField(std::string_view setting, std::string& error) {
  // Split at the first equals sign, so a value may hold more of them; NAME= gives an empty value.
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos) {
    error = "--option: expected NAME=VALUE, found \"" + std::string(setting) + "\"";
    return false;
  }
  const auto name = setting.substr(0, equals), value = setting.substr(equals + 1);
  for (const auto& field : OptionFields()) {
    if (field.name != name) continue;
    switch (field.kind) {
      case OptionKind::Flag:
      case OptionKind::Direction:
        return SetFlag(field, value, error);
      case OptionKind::Date:
        return SetDate(field, value, error);
      case OptionKind::Extension:
        return SetExtension(field, value, error);
    }
  }
  error = "--option: no option \"" + std::string(name) + "\" (the options are " + FieldNames() + ")";
  return false;
}

void PrintOptionFields(std::FILE* out) {
  for (const auto& field : OptionFields()) {
    const std::string line = std::string(field.name) + "=" + ValueText(field) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

/*
 * Maps option names to members of the global searchOptions through a table of name, type and byte
 * offset, built on first use. Setting splits NAME=VALUE, finds the entry and hands the value to
 * the parser for its type, which writes to the record only once the value has passed its checks.
 * Printing walks the same table and turns members back into text. Access is by unchecked cast at
 * an offset, so an entry's type must agree with the member's real type.
 */
#include "launcher/option_fields.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/options.h"
#include "base/text.h"
#include "host/time/civil_time.h"

namespace {

using host::CivilTime;
using host::CivilToUnixSeconds;
using host::ParseIsoTime;

enum class FieldType { Flag, Date, Extension };

struct OptionField {
  std::string_view name;
  FieldType type;
  std::size_t offset;  // in the record
};

constexpr int kFirstYear = 1601, kLastYear = 9999;

// The member's own identifier becomes the option name, so renaming a member in the record also
// renames its command-line option.
#define FINDER_FIELD(record, field, type) OptionField{#field, FieldType::type, offsetof(record, field)}

// The fields of `Options` in the order of the record.
template <typename Options>
std::vector<OptionField> FieldsOf() {
  std::vector<OptionField> fields = {
      FINDER_FIELD(Options, fileWord, Flag),          FINDER_FIELD(Options, fileExcel, Flag),
      FINDER_FIELD(Options, filePowerPoint, Flag),    FINDER_FIELD(Options, filePhoto, Flag),
      FINDER_FIELD(Options, fileVideoMusic, Flag),    FINDER_FIELD(Options, fileAll, Flag),
      FINDER_FIELD(Options, fileTyped, Flag),         FINDER_FIELD(Options, fileTypedExt, Extension),
      FINDER_FIELD(Options, taskText, Flag),          FINDER_FIELD(Options, mailSender, Flag),
      FINDER_FIELD(Options, mailRecipients, Flag),    FINDER_FIELD(Options, mailSubject, Flag),
      FINDER_FIELD(Options, mailContent, Flag),       FINDER_FIELD(Options, mailDateFilter, Flag),
      FINDER_FIELD(Options, mailDateDirection, Flag), FINDER_FIELD(Options, mailDate, Date),
      FINDER_FIELD(Options, apptText, Flag),          FINDER_FIELD(Options, apptDateFilter, Flag),
      FINDER_FIELD(Options, apptDateDirection, Flag), FINDER_FIELD(Options, apptDate, Date),
      FINDER_FIELD(Options, contactPersonal, Flag),   FINDER_FIELD(Options, contactHome, Flag),
      FINDER_FIELD(Options, contactWork, Flag),       FINDER_FIELD(Options, contactEmailWeb, Flag),
      FINDER_FIELD(Options, contactNotes, Flag),      FINDER_FIELD(Options, contactCategories, Flag),
  };
  // A record may lack the call and SMS members; callMissed stands for the whole group. The test
  // needs a template, where the branch not taken is never instantiated, so a record without them
  // still compiles.
  if constexpr (requires(Options o) { o.callMissed; }) {
    const OptionField phone[] = {
        FINDER_FIELD(Options, callMissed, Flag),       FINDER_FIELD(Options, callIncoming, Flag),
        FINDER_FIELD(Options, callOutgoing, Flag),     FINDER_FIELD(Options, smsSender, Flag),
        FINDER_FIELD(Options, smsContent, Flag),       FINDER_FIELD(Options, smsDateFilter, Flag),
        FINDER_FIELD(Options, smsDateDirection, Flag), FINDER_FIELD(Options, smsDate, Date),
    };
    fields.insert(fields.end(), std::begin(phone), std::end(phone));
  }
  // The phone fields were appended last, so sorting by offset moves them to their place in the
  // record; printing and the error listing follow this order.
  std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  return fields;
}

#undef FINDER_FIELD

const std::vector<OptionField>& Fields() {
  static const std::vector<OptionField> fields = FieldsOf<SearchOptions>();
  return fields;
}

std::byte* FieldBytes(const OptionField& field) {
  return reinterpret_cast<std::byte*>(&searchOptions) + field.offset;
}

int32_t& FlagOf(const OptionField& field) { return *reinterpret_cast<int32_t*>(FieldBytes(field)); }
SystemTime& DateOf(const OptionField& field) { return *reinterpret_cast<SystemTime*>(FieldBytes(field)); }
decltype(SearchOptions::fileTypedExt)& ExtensionOf(const OptionField& field) {
  return *reinterpret_cast<decltype(SearchOptions::fileTypedExt)*>(FieldBytes(field));
}

int DayOfWeek(const CivilTime& day) {
  const int64_t days = CivilToUnixSeconds(day) / 86400;  // whole days: the time of day is 0
  // Sunday is 0, so day 0 gives 4. Days before 1970 are negative and % keeps the sign, hence the +
  // 7: 1 January 1601 is day -134774, (-134774 + 4) % 7 is -6, and -6 + 7 gives 1, a Monday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);     // 1 January 1970 was a Thursday
}

bool SetDate(const OptionField& field, std::string_view value, std::string& error) {
  // The length test refuses longer ISO forms with a time of day; DayOfWeek relies on whole days.
  const auto day = value.size() == 10 ? ParseIsoTime(std::string(value), /*allowDateOnly=*/true, nullptr)
                                      : std::nullopt;
  if (!day || day->year < kFirstYear || day->year > kLastYear) {
    error = "--option " + std::string(field.name) + ": expected a date YYYY-MM-DD from 1601 to 9999, found \"" +
            std::string(value) + "\"";
    return false;
  }
  SystemTime& date = DateOf(field);
  // Clears the members not set below, so no time of day from an earlier value stays behind.
  date = SystemTime{};
  date.year = static_cast<uint16_t>(day->year);
  date.month = static_cast<uint16_t>(day->month);
  date.day = static_cast<uint16_t>(day->day);
  date.dayOfWeek = static_cast<uint16_t>(DayOfWeek(*day));
  return true;
}

bool SetFlag(const OptionField& field, std::string_view value, std::string& error) {
  // Compared as exact text: "01", "true" and an empty value are refused.
  if (value != "0" && value != "1") {
    error = "--option " + std::string(field.name) + ": expected 0 or 1, found \"" + std::string(value) + "\"";
    return false;
  }
  FlagOf(field) = value == "1" ? 1 : 0;
  return true;
}

bool SetExtension(const OptionField& field, std::string_view value, std::string& error) {
  auto& extension = ExtensionOf(field);
  const auto text = Utf8ToUtf16(value);
  // One unit of the capacity stays free, so a capacity of 10 takes 9. The size counts UTF-16
  // units, of which a character outside the basic plane uses two.
  if (!text || text->size() >= extension.capacity) {
    error = "--option " + std::string(field.name) + ": expected a text of at most " + std::to_string(extension.capacity - 1) +
            " characters, found \"" + std::string(value) + "\"";
    return false;
  }
  extension.Assign(*text);
  return true;
}

std::string ValueText(const OptionField& field) {
  switch (field.type) {
    case FieldType::Flag:
      return std::to_string(FlagOf(field));
    case FieldType::Date: {
      const SystemTime& date = DateOf(field);
      // Three 16-bit numbers of up to five digits, two dashes and the terminator need at most 18
      // characters.
      char text[24];
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.year, date.month, date.day);
      return text;
    }
    case FieldType::Extension:
      return Utf16ToUtf8(ExtensionOf(field).View());
  }
  return {};
}

std::string FieldNames() {
  std::string names;
  for (const auto& field : Fields()) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

}  // namespace

bool SetOptionField(std::string_view setting, std::string& error) {
  // Only the first = splits: "fileTypedExt=a=b" gives the value "a=b".
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos) {
    error = "--option: expected NAME=VALUE, found \"" + std::string(setting) + "\"";
    return false;
  }
  const auto name = setting.substr(0, equals), value = setting.substr(equals + 1);
  for (const auto& field : Fields()) {
    if (field.name != name) continue;
    switch (field.type) {
      case FieldType::Flag:
        return SetFlag(field, value, error);
      case FieldType::Date:
        return SetDate(field, value, error);
      case FieldType::Extension:
        return SetExtension(field, value, error);
    }
  }
  // Reached only when no name matched, case included, since each case above returns.
  error = "--option: no option \"" + std::string(name) + "\" (the options are " + FieldNames() + ")";
  return false;
}

void PrintOptionFields(std::FILE* out) {
  for (const auto& field : Fields()) {
    const std::string line = std::string(field.name) + "=" + ValueText(field) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

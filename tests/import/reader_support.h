#pragma once
// What the readers hand out, as texts a test compares.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/import/import_session.h"
#include "host/import/sms_xml.h"

namespace import_tests {

// Every property an item has set: texts as UTF-8, dates and numbers as
// their decimal text.
inline std::map<std::string, std::string> PropertiesOf(const host::PimItem& item) {
  std::map<std::string, std::string> properties;
  const auto values = item.Values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string name(item.Schema().properties[i].name);
    if (const auto* text = std::get_if<std::u16string>(&values[i]))
      properties[name] = Utf16ToUtf8(*text);
    else if (const auto* date = std::get_if<double>(&values[i]))
      properties[name] = std::to_string(*date);
    else if (const auto* number = std::get_if<int64_t>(&values[i]))
      properties[name] = std::to_string(*number);
  }
  return properties;
}

// An optional text as UTF-8, "(none)" when there is none.
inline std::string Text(const std::optional<std::u16string>& text) { return text ? Utf16ToUtf8(*text) : "(none)"; }

// A phone backup as the reader hands it out: its messages, its calls, the
// items it skipped and the parts of kept items it noted ("item: why").
struct Backup {
  std::vector<host::BackupMessage> messages;
  std::vector<host::CallRecord> calls;
  std::vector<std::string> bad;
  std::vector<std::string> notes;
  std::string why;  // when it is no backup
  bool isBackup = false;
};

inline Backup ReadBackup(const std::string& xml) {
  Backup backup;
  backup.isBackup = host::ReadPhoneBackup(
      xml, [&](const host::BackupMessage& m) { backup.messages.push_back(m); },
      [&](const host::CallRecord& c) { backup.calls.push_back(c); },
      [&](const std::string& item, const std::string& why) { backup.bad.push_back(item + ": " + why); }, backup.why,
      [&](const std::string& item, const std::string& what) { backup.notes.push_back(item + ": " + what); });
  return backup;
}

}  // namespace import_tests

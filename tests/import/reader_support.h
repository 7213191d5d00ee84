#pragma once
// What the readers hand out, as texts a test compares.

#include <map>
#include <string>

#include "base/text.h"
#include "host/import/import_session.h"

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

}  // namespace import_tests

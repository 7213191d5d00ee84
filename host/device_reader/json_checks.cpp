#include "host/device_reader/json_checks.h"

#include <algorithm>

namespace host {

bool ExpectType(const nlohmann::json& value, nlohmann::json::value_t type, const std::string& key,
                std::string& error) {
  if (value.type() == type) return true;
  // The parser stores a whole number without a minus sign, such as 5, as unsigned.
  if (type == nlohmann::json::value_t::number_integer && value.is_number_unsigned()) return true;
  // An empty value of the wanted type, made only for its type name.
  nlohmann::json expected(type);
  error = key + ": expected " + std::string(expected.type_name()) + ", found " + value.type_name();
  return false;
}

bool ExpectKnownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where, std::string& error) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (auto k : known) found = found || k == key;
    if (!found) {
      error = where + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& fault) {
    // fault.byte is the 1-based place of the byte the parser stopped at
    // (one past the end when the text ends too soon).
    const std::size_t at = std::min<std::size_t>(fault.byte > 0 ? fault.byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    error = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
    return std::nullopt;
  } catch (const nlohmann::json::exception&) {
    // A number too large for a double: the parser says where no more.
    error = "not valid JSON (a number out of range)";
    return std::nullopt;
  }
}

}  // namespace host

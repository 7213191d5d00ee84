/*
 * Checks a JSON value's type and an object's keys; the caller's own text opens the message, as in
 * "lines[0].fail: expected string, found boolean".
 */
#include "host/device_reader/json_checks.h"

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

}  // namespace host

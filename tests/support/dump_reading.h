#pragma once
// Reading the dump lines of a scripted session.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The entry of control `id` in a dump; null when the dump has none.
inline nlohmann::json Control(const nlohmann::json& dump, int id) {
  if (!dump.is_object()) return nullptr;
  for (const auto& control : dump.value("controls", nlohmann::json::array()))
    if (control.value("id", 0) == id) return control;
  return nullptr;
}

// The first-column texts of list view `id` in a dump.
inline std::vector<std::string> ListTexts(const nlohmann::json& dump, int id) {
  std::vector<std::string> texts;
  const nlohmann::json list = Control(dump, id);
  if (list.is_null()) return texts;
  for (const auto& row : list.value("rows", nlohmann::json::array()))
    if (row.is_array() && !row.empty()) texts.push_back(row[0].get<std::string>());
  return texts;
}

}  // namespace testing_support

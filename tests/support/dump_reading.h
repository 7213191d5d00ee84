#pragma once
// Reading the dump lines of a scripted session.

#include <nlohmann/json.hpp>

namespace testing_support {

// The entry of control `id` in a dump; null when the dump has none.
inline nlohmann::json Control(const nlohmann::json& dump, int id) {
  if (!dump.is_object()) return nullptr;
  for (const auto& control : dump.value("controls", nlohmann::json::array()))
    if (control.value("id", 0) == id) return control;
  return nullptr;
}

}  // namespace testing_support

#pragma once
// Checks shared by the readers of device.json and of fixtures: each returns
// false with a message naming the key that is wrong.

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// `value` has `type` (an unsigned whole number counts as an integer).
bool ExpectType(const nlohmann::json& value, nlohmann::json::value_t type, const std::string& key,
                std::string& error);

// Every key of `object` is one of `known`.
bool ExpectKnownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where, std::string& error);

}  // namespace host

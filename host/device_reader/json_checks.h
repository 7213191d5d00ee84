#pragma once
// Checks shared by the readers of device.json and of fixtures: each returns
// false with a message naming the key that is wrong.

#include <initializer_list>
#include <optional>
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

// `text` as JSON; nothing, with `error` ("not valid JSON at line 3, column
// 7", counting bytes from 1), when it is not.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace host

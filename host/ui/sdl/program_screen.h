#pragma once
// The device's own programs as the window shows them when the program asks
// one to show something: a read-only screen in the device's style with the
// program's name in the title bar, what it shows, and "ok" to go back. A
// contact, appointment or task is read from the device's store; a message
// and the call log are named only.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host::ui::sdl {

struct ProgramScreen {
  std::string title;                                        // "Contacts", "Calendar", ...
  std::vector<std::pair<std::string, std::string>> fields;  // label and text, in order
};

// The screen for a device program's event ("display", "mail-display",
// "calllog"); nothing for any other event.
std::optional<ProgramScreen> ProgramScreenFor(const nlohmann::ordered_json& event);

}  // namespace host::ui::sdl

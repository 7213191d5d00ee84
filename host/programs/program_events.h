#pragma once
// The device programs' events ("launch", "display", "mail-display",
// "calllog"), reported through the current window system, which prints
// them as JSON lines in a scripted session. Without a window system nothing
// is reported.

#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

void ReportProgramEvent(std::string_view name, nlohmann::ordered_json fields);

}  // namespace host

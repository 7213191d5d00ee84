#pragma once
// Which programs a device has, from device.json's "programs": each device
// path of a program file names the host command (an argument vector) that
// opens a file the program is started on. A device.json without the key
// has the file explorer and the browser, both opened with xdg-open.
//
//   "programs": {"\\windows\\fexplore.exe": ["xdg-open"]}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

inline constexpr char16_t kFileExplorerProgram[] = u"\\windows\\fexplore.exe";
inline constexpr char16_t kBrowserProgram[] = u"\\windows\\iexplore.exe";

// The programs of a device when its device.json names none.
nlohmann::json DefaultDevicePrograms();

// The host command of program `application` in `programs` (the value of the
// "programs" key, or null for a device.json without it). Device paths are
// compared without regard to the case of ASCII letters, as the device's file
// system does. Nothing when the device has no such program.
std::optional<std::vector<std::string>> DeviceProgramCommand(const nlohmann::json& programs,
                                                             std::u16string_view application);

// Whether `value` is a valid "programs" value; `error` says why not.
bool ValidDevicePrograms(const nlohmann::json& value, std::string& error);

}  // namespace host

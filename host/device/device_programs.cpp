/*
 * Validates a table of device programs and looks up the host command for one of them. The lookup
 * runs the same validation over whichever table it uses, so one bad entry makes it return nothing
 * even for a well-formed program. Otherwise the first key that equals the application path wins.
 */
#include "host/device/device_programs.h"

#include "base/text.h"

namespace host {

namespace {

char16_t FoldAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

bool SameDevicePath(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace

nlohmann::json DefaultDevicePrograms() {
  // The JSON library turns a list of pairs that each start with a string into an object, here path
  // to one-word command.
  return {{Utf16ToUtf8(kFileExplorerProgram), {"xdg-open"}}, {Utf16ToUtf8(kBrowserProgram), {"xdg-open"}}};
}

bool ValidDevicePrograms(const nlohmann::json& value, std::string& error) {
  if (!value.is_object()) {
    error = "programs: expected an object of device paths to host commands";
    return false;
  }
  for (const auto& [path, command] : value.items()) {
    const std::string where = "programs[\"" + path + "\"]";
    if (path.empty() || path.front() != '\\' || !Utf8ToUtf16(path)) {
      error = where + ": the key must be a device path starting with \\";
      return false;
    }
    if (!command.is_array() || command.empty()) {
      error = where + ": expected a non-empty array of strings (the host command)";
      return false;
    }
    for (const auto& word : command) {
      if (!word.is_string() || word.get<std::string>().empty()) {
        error = where + ": every word of the host command must be a non-empty string";
        return false;
      }
    }
  }
  return true;
}

std::optional<std::vector<std::string>> DeviceProgramCommand(const nlohmann::json& programs,
                                                             std::u16string_view application) {
  std::string error;
  // The conditional yields a temporary, a copy when the table is `programs`, and the const
  // reference keeps it alive until the function returns.
  const nlohmann::json& table = programs.is_null() ? DefaultDevicePrograms() : programs;
  if (!ValidDevicePrograms(table, error)) return std::nullopt;
  for (const auto& [path, command] : table.items()) {
    const auto devicePath = Utf8ToUtf16(path);
    if (devicePath && SameDevicePath(*devicePath, application)) return command.get<std::vector<std::string>>();
  }
  return std::nullopt;
}

}  // namespace host

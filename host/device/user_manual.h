#pragma once
// The program's user manual page, delivered beside the program file of a
// device that finder-device makes (docs/user-manual.htm, built in).

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The page's bytes.
std::string_view UserManualPage();

// The manual's device path for a program file: its folder followed by
// "\Vorel Find For PPC_user_manual.htm".
std::u16string UserManualDevicePath(std::u16string_view programFile);

// Writes the page beside the program file of the device in `deviceDir`,
// unless a file is already there (a fixture may bring its own). False, with
// `error`, when the device cannot be read or the page cannot be written.
bool InstallUserManual(const std::filesystem::path& deviceDir, std::string& error);

}  // namespace host

#pragma once
// Small devices for the main dialog's sessions.

#include <nlohmann/json.hpp>

namespace main_dialog_tests {

// The program file at its default device path: the program's directory,
// where option.dat goes, exists as on a device the program was put on.
nlohmann::json ProgramFile();

// `fixture` with the program file added to its files.
nlohmann::json DeviceWith(nlohmann::json fixture);

// One entry of every kind whose texts hold "lee": a Word file, a help page,
// a note, a task, an appointment, a contact, an email, an SMS and a call, on
// a device with a cellular line.
nlohmann::json EveryKindDevice();

}  // namespace main_dialog_tests

#pragma once
// option.dat of the other edition's size is read as this edition's record
// all the same (its bytes land at this edition's offsets), but the user
// hears of it: on the command line as one line on standard error, in a
// scripted session as an event, in the window once in a message box.

#include <cstdint>
#include <optional>
#include <string>

struct OptionsFileWarning {
  std::string file;  // the host path of option.dat
  std::uintmax_t size = 0;
  std::string text;  // the warning, one line, without the program's name
};

// The warning for the running edition's option.dat on the current device;
// nothing when the file is missing, a link, or not of the other edition's
// size. Finds ProgramDir first.
std::optional<OptionsFileWarning> CheckOptionsFile();

#pragma once
// Scripted sessions of this edition's program for the options dialogs: the
// devices they run on, the way to an options dialog through the main
// dialog's Type list and "Menu", and option.dat written before and read
// after (or during) a session.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/options.h"
#include "core/search_state.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/test_device.h"

namespace options_tests {

using nlohmann::json;

// A device with the program file at its default path (so its folder, where
// option.dat goes, exists) and a cellular line, plus the sections of `extra`.
json DeviceFixture(json extra = json::object());

// ---- option.dat ----------------------------------------------------------------

// The record every flag and direction at its default, the rest zero.
SearchOptions DefaultOptions();

void WriteOptionsFile(const testing_support::TestDevice& device, const SearchOptions& options);
// The record as option.dat holds it now; none when the file is missing or short.
std::optional<SearchOptions> ReadOptionsFile(const testing_support::TestDevice& device);

SystemTime Day(uint16_t year, uint16_t month, uint16_t day);
// "YYYY-MM-DD", as a date picker's dump shows it.
std::string DayText(const SystemTime& time);

// ---- The way to an options dialog ----------------------------------------------

struct OptionsKind {
  ItemKind kind;
  uint16_t command;   // the entry at the top of "Menu" for the kind
  uint16_t portrait;  // the dialog's templates
  uint16_t landscape;
  uint16_t square;
};

const OptionsKind& OptionsOf(ItemKind kind);

// Chooses `kind` in the Type list (of a device with a phone), dumps the main
// dialog and sends the entry at the top of "Menu".
std::vector<std::string> OpenOptions(ItemKind kind);

// ---- Sessions -------------------------------------------------------------------

using testing_support::ProgramSession;
using testing_support::Session;

// Runs the program on `device` with `script` and one dump more, of the
// dialog open at its end; the script's end closes the main dialog (which
// saves the options) even when an options dialog is open.
Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script);

// Opens the options dialog of `kind` through the main dialog, then runs `steps`.
Session RunOptionsDialog(const testing_support::TestDevice& device, ItemKind kind,
                         const std::vector<std::string>& steps);

// The "Subject" texts of the result list after a search for `text` in the
// kind, run right after `steps` in its options dialog (which should close it).
std::vector<std::string> SubjectsAfterOptions(const testing_support::TestDevice& device, ItemKind kind,
                                              const std::string& text, const std::vector<std::string>& steps);

// The program running on a device, fed its script a few lines at a time
// (ProgramSession::Run), so that a test can look at the device between them:
// ProgramSession program(ScriptedProgram(device.Root())).
using testing_support::ScriptedProgram;

using testing_support::Control;
bool Checked(const json& dump, int id);
bool Enabled(const json& dump, int id);

}  // namespace options_tests

#pragma once
// Scripted sessions of this edition's program for the options dialogs: the
// devices they run on, the way to an options dialog through the main
// dialog's Type list and "Menu", and option.dat written before and read
// after (or during) a session.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/dump_reading.h"

#include "core/options.h"
#include "core/search_state.h"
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
  uint16_t command;    // the entry at the top of "Menu" for the kind
  uint16_t portrait;   // the dialog's templates
  uint16_t landscape;
  uint16_t square;
};

const OptionsKind& OptionsOf(ItemKind kind);

// Chooses `kind` in the Type list (of a device with a phone), dumps the main
// dialog and sends the entry at the top of "Menu".
std::vector<std::string> OpenOptions(ItemKind kind);

// ---- Sessions -------------------------------------------------------------------

struct Session {
  int exitCode = -1;
  std::vector<json> lines;

  std::vector<json> Dumps() const;
  // The dumps of one dialog template, in order.
  std::vector<json> DumpsOf(int dialogTemplate) const;
  // The last dump: the dialog open at the script's end; an empty object when
  // there is none.
  json LastDump() const;
  // The first dump of a template; an empty object when there is none.
  json FirstDumpOf(int dialogTemplate) const;
  std::vector<json> Events(const std::string& event) const;
  // The "dialog" events of a template with the state "open".
  int OpenedCount(int dialogTemplate) const;
  std::vector<json> Errors() const { return Events("error"); }
  // The result of the last closing of a template; none when it never closed.
  std::optional<int> ClosedWith(int dialogTemplate) const;
};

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

// The program running on `device`, fed its script a few lines at a time, so
// that a test can look at the device between them.
class LiveSession {
 public:
  explicit LiveSession(const testing_support::TestDevice& device);
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  bool Started() const { return in_ != nullptr; }
  // Sends `script` and a dump, and answers the lines up to that dump (empty
  // when the program ended before).
  std::vector<json> Run(const std::vector<std::string>& script);
  // Ends the script and waits for the program; its exit code. The lines it
  // still reports (the closing of its dialogs) go to `rest`.
  int Finish(std::vector<json>* rest = nullptr);

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

using testing_support::Control;
bool Checked(const json& dump, int id);
bool Enabled(const json& dump, int id);

}  // namespace options_tests

/*
 * Drives the program through text scripts to an options dialog and reads the outcome back from
 * dumps and from option.dat. OpenOptions supplies the lines that lead from the main dialog to the
 * dialog of one kind; RunOptionsDialog and SubjectsAfterOptions put the test's own steps after
 * them and pass the whole script to RunSession. What carries over between two sessions on one
 * device is the record in option.dat, so a test can write it before a run and read it after, or
 * let a second run start from what the first one saved.
 */
#include "tests/options/options_session.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/edition.h"
#include "resources/resource_ids.h"
#include "search/run/type_list.h"

namespace options_tests {

namespace {

// Shared by the option.dat path and by the finder.exe entry in DeviceFixture. The two must agree:
// opening a stream for writing creates a file but no folder, so the record can be written because
// the program file has already brought the folder into being.
constexpr char kProgramFolder[] = "\\Program Files\\Vorel Find";

std::filesystem::path OptionsFilePath(const testing_support::TestDevice& device) {
  return device.HostPath(std::string(kProgramFolder) + "\\option.dat");
}

}  // namespace

json DeviceFixture(json extra) {
  json fixture = std::move(extra);
  // Indexing a missing "files" key creates it as null, and push_back turns null into an array.
  // Files passed in `extra` are therefore kept, with the program file after them.
  fixture["files"].push_back({{"path", std::string(kProgramFolder) + "\\finder.exe"}, {"text", "MZ"}});
  // The key's presence decides, not its content: an empty "lines" array in `extra` stays empty.
  if (!fixture.contains("lines")) fixture["lines"] = json::array({{{"name", "Cellular Line"}}});
  if (!fixture.contains("timeZone")) fixture["timeZone"] = "UTC";
  return fixture;
}

// ---- option.dat ----------------------------------------------------------------

SearchOptions DefaultOptions() {
  SearchOptions defaults{};
  ResetOptions(defaults);
  return defaults;
}

// The file is the bare memory image of the record, with no header, so its layout is that of
// SearchOptions itself. Truncating keeps the tail of a longer earlier file from surviving, and the
// stream's destructor flushes the bytes before the caller can start a session.
void WriteOptionsFile(const testing_support::TestDevice& device, const SearchOptions& options) {
  std::ofstream out(OptionsFilePath(device), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&options), sizeof options);
}

std::optional<SearchOptions> ReadOptionsFile(const testing_support::TestDevice& device) {
  std::ifstream in(OptionsFilePath(device), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened gives no bytes and ends here too. A longer file is accepted
  // and the bytes past the record are ignored.
  if (bytes.size() < sizeof(SearchOptions)) return std::nullopt;
  SearchOptions options;
  std::memcpy(&options, bytes.data(), sizeof options);
  return options;
}

SystemTime Day(uint16_t year, uint16_t month, uint16_t day) {
  SystemTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  return time;
}

std::string DayText(const SystemTime& time) {
  char text[32];
  // Zero padding matters because tests compare this text for equality with the dump: 2008, 3, 5
  // must give "2008-03-05", not "2008-3-5".
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", time.year, time.month, time.day);
  return text;
}

// ---- The way to an options dialog ----------------------------------------------

const OptionsKind& OptionsOf(ItemKind kind) {
  // Static, so the reference handed out stays valid after the call.
  static const OptionsKind kKinds[] = {
      {ItemKind::FileName, kCommandFileOption, kTemplateFileOptionsPortrait, kTemplateFileOptionsLandscape,
       kTemplateFileOptionsSquare},
      {ItemKind::Sms, kCommandSmsOption, kTemplateSmsOptionsPortrait, kTemplateSmsOptionsLandscape,
       kTemplateSmsOptionsSquare},
      {ItemKind::Tasks, kCommandTasksOption, kTemplateTaskOptionsPortrait, kTemplateTaskOptionsLandscape,
       kTemplateTaskOptionsSquare},
      {ItemKind::Appointment, kCommandAppointmentOption, kTemplateAppointmentOptionsPortrait,
       kTemplateAppointmentOptionsLandscape, kTemplateAppointmentOptionsSquare},
      {ItemKind::Contact, kCommandContactOption, kTemplateContactOptionsPortrait, kTemplateContactOptionsLandscape,
       kTemplateContactOptionsSquare},
      {ItemKind::PhoneCall, kCommandPhoneCallOption, kTemplateCallOptionsPortrait, kTemplateCallOptionsLandscape,
       kTemplateCallOptionsSquare},
      {ItemKind::Email, kCommandEmailOption, kTemplateEmailOptionsPortrait, kTemplateEmailOptionsLandscape,
       kTemplateEmailOptionsSquare},
  };
  for (const auto& entry : kKinds)
    if (entry.kind == kind) return entry;
  // A kind without a row falls back to the file name entry, so the caller gets a usable reference
  // in any case.
  return kKinds[0];
}

std::vector<std::string> OpenOptions(ItemKind kind) {
  // The script selects by position, so this must be the same list, in the same order, as the one
  // the program fills its Type list from. With the wrong one, an index would pick another kind.
  const auto list = Edition::hasPhoneKinds ? TypeListWithPhone() : TypeListWithoutPhone();
  std::vector<std::string> script;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == kind) script.push_back("select 1062 " + std::to_string(i));
  // Taken while the main dialog is still in front; tests read the "Menu" entries for the chosen
  // kind from this dump.
  script.push_back("dump");
  script.push_back("command " + std::to_string(OptionsOf(kind).command));
  return script;
}

// ---- Sessions -------------------------------------------------------------------

Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script) {
  ProgramSession program(ScriptedProgram(device.Root()));
  program.Run(script);
  // Finish comes before Result because the end of the script adds the last dump and closes the
  // main dialog, which is what saves option.dat.
  program.Finish();
  return program.Result();
}

Session RunOptionsDialog(const testing_support::TestDevice& device, ItemKind kind,
                         const std::vector<std::string>& steps) {
  auto script = OpenOptions(kind);
  script.insert(script.end(), steps.begin(), steps.end());
  return RunSession(device, script);
}

std::vector<std::string> SubjectsAfterOptions(const testing_support::TestDevice& device, ItemKind kind,
                                              const std::string& text, const std::vector<std::string>& steps) {
  // The search text goes in first, while the main dialog has the focus of the script. The final Go
  // is also meant for the main dialog, so `steps` has to end with a command that closes the
  // options dialog.
  std::vector<std::string> script{"type " + std::to_string(kMainFindBox) + " " + text};
  for (const auto& line : OpenOptions(kind)) script.push_back(line);
  script.insert(script.end(), steps.begin(), steps.end());
  script.push_back("command " + std::to_string(kCommandGo));
  const Session session = RunSession(device, script);
  std::vector<std::string> subjects;
  const json list = Control(session.LastDump(), kMainResultList);
  // A result list dumped without "rows" yields an empty vector instead of an exception. The first
  // cell of a row is its subject.
  for (const auto& row : list.value("rows", json::array())) subjects.push_back(row[0].get<std::string>());
  return subjects;
}

// A control whose dump has no "checked" key counts as unticked; Enabled treats its own key the
// same way.
bool Checked(const json& dump, int id) { return Control(dump, id).value("checked", false); }
bool Enabled(const json& dump, int id) { return Control(dump, id).value("enabled", false); }

}  // namespace options_tests

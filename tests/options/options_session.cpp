#include "tests/options/options_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/edition.h"
#include "core/type_list.h"
#include "resources/resource_ids.h"

namespace options_tests {

namespace {

constexpr char kProgramFolder[] = "\\Program Files\\Vorel Find";

std::filesystem::path OptionsFilePath(const testing_support::TestDevice& device) {
  return device.HostPath(std::string(kProgramFolder) + "\\option.dat");
}

std::filesystem::path ProgramPath() {
  return testing_support::BuiltProgram("launcher/" + std::string(Edition::programName));
}

json ParseLine(const std::string& line) {
  auto parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
  return parsed.is_discarded() ? json{{"type", "unparsed"}, {"text", line}} : parsed;
}

bool IsEvent(const json& line, const std::string& event) {
  return line.value("type", "") == "event" && line.value("event", "") == event;
}

}  // namespace

json DeviceFixture(json extra) {
  json fixture = std::move(extra);
  fixture["files"].push_back({{"path", std::string(kProgramFolder) + "\\finder.exe"}, {"text", "MZ"}});
  if (!fixture.contains("lines")) fixture["lines"] = json::array({{{"name", "Cellular Line"}}});
  if (!fixture.contains("timeZone")) fixture["timeZone"] = "UTC";
  return fixture;
}

// ---- option.dat ----------------------------------------------------------------

SearchOptions DefaultOptions() {
  const SearchOptions kept = searchOptions;
  searchOptions = {};
  ResetOptions();
  const SearchOptions defaults = searchOptions;
  searchOptions = kept;
  return defaults;
}

void WriteOptionsFile(const testing_support::TestDevice& device, const SearchOptions& options) {
  std::ofstream out(OptionsFilePath(device), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&options), sizeof options);
}

std::optional<SearchOptions> ReadOptionsFile(const testing_support::TestDevice& device) {
  std::ifstream in(OptionsFilePath(device), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", time.year, time.month, time.day);
  return text;
}

// ---- The way to an options dialog ----------------------------------------------

const OptionsKind& OptionsOf(ItemKind kind) {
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
  return kKinds[0];
}

std::vector<std::string> OpenOptions(ItemKind kind) {
  const auto list = Edition::hasPhoneKinds ? TypeListWithPhone() : TypeListWithoutPhone();
  std::vector<std::string> script;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == kind) script.push_back("select 1062 " + std::to_string(i));
  script.push_back("dump");
  script.push_back("command " + std::to_string(OptionsOf(kind).command));
  return script;
}

// ---- Sessions -------------------------------------------------------------------

std::vector<json> Session::Dumps() const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (line.value("type", "") == "dump") found.push_back(line);
  return found;
}

std::vector<json> Session::DumpsOf(int dialogTemplate) const {
  std::vector<json> found;
  for (const auto& dump : Dumps())
    if (dump.value("dialog", 0) == dialogTemplate) found.push_back(dump);
  return found;
}

json Session::LastDump() const {
  const auto dumps = Dumps();
  return dumps.empty() ? json::object() : dumps.back();
}

json Session::FirstDumpOf(int dialogTemplate) const {
  const auto dumps = DumpsOf(dialogTemplate);
  return dumps.empty() ? json::object() : dumps.front();
}

std::vector<json> Session::Events(const std::string& event) const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (IsEvent(line, event)) found.push_back(line);
  return found;
}

int Session::OpenedCount(int dialogTemplate) const {
  int count = 0;
  for (const auto& event : Events("dialog"))
    if (event.value("template", 0) == dialogTemplate && event.value("state", "") == "open") ++count;
  return count;
}

std::optional<int> Session::ClosedWith(int dialogTemplate) const {
  std::optional<int> result;
  for (const auto& event : Events("dialog"))
    if (event.value("template", 0) == dialogTemplate && event.value("state", "") == "closed")
      result = event.value("result", -1);
  return result;
}

Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script) {
  LiveSession live(device);
  Session session;
  if (!live.Started()) return session;
  session.lines = live.Run(script);
  session.exitCode = live.Finish(&session.lines);
  return session;
}

Session RunOptionsDialog(const testing_support::TestDevice& device, ItemKind kind,
                         const std::vector<std::string>& steps) {
  auto script = OpenOptions(kind);
  script.insert(script.end(), steps.begin(), steps.end());
  return RunSession(device, script);
}

std::vector<std::string> SubjectsAfterOptions(const testing_support::TestDevice& device, ItemKind kind,
                                              const std::string& text, const std::vector<std::string>& steps) {
  std::vector<std::string> script{"type " + std::to_string(kMainFindBox) + " " + text};
  for (const auto& line : OpenOptions(kind)) script.push_back(line);
  script.insert(script.end(), steps.begin(), steps.end());
  script.push_back("command " + std::to_string(kCommandGo));
  const Session session = RunSession(device, script);
  std::vector<std::string> subjects;
  const json list = Control(session.LastDump(), kMainResultList);
  for (const auto& row : list.value("rows", json::array())) subjects.push_back(row[0].get<std::string>());
  return subjects;
}

LiveSession::LiveSession(const testing_support::TestDevice& device) {
  // A program that ended early must not end the test with it.
  std::signal(SIGPIPE, SIG_IGN);
  int toProgram[2];
  int fromProgram[2];
  if (::pipe2(toProgram, O_CLOEXEC) != 0) return;
  if (::pipe2(fromProgram, O_CLOEXEC) != 0) {
    ::close(toProgram[0]);
    ::close(toProgram[1]);
    return;
  }
  const std::string program = ProgramPath().string();
  const std::string root = device.Root().string();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(toProgram[0], STDIN_FILENO);
    ::dup2(fromProgram[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), "--device", root.c_str(), "--script", "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toProgram[0]);
  ::close(fromProgram[1]);
  if (pid_ < 0) {
    ::close(toProgram[1]);
    ::close(fromProgram[0]);
    return;
  }
  in_ = ::fdopen(toProgram[1], "w");
  out_ = ::fdopen(fromProgram[0], "r");
}

LiveSession::~LiveSession() { Finish(); }

std::vector<json> LiveSession::Run(const std::vector<std::string>& script) {
  std::vector<json> lines;
  if (!in_ || !out_) return lines;
  for (const auto& line : script) std::fprintf(in_, "%s\n", line.c_str());
  // One dump more marks where this part of the script ends.
  std::fprintf(in_, "dump\n");
  std::fflush(in_);
  std::size_t dumpsLeft = 1;
  for (const auto& line : script)
    if (line == "dump") ++dumpsLeft;
  std::string text;
  for (int c; dumpsLeft > 0 && (c = std::fgetc(out_)) != EOF;) {
    if (c != '\n') {
      text.push_back(static_cast<char>(c));
      continue;
    }
    lines.push_back(ParseLine(text));
    text.clear();
    if (lines.back().value("type", "") == "dump") --dumpsLeft;
  }
  return lines;
}

int LiveSession::Finish(std::vector<json>* rest) {
  if (in_) {
    std::fclose(in_);
    in_ = nullptr;
  }
  if (out_) {
    // What the program says until it ends: the closing of its dialogs.
    std::string text;
    for (int c; (c = std::fgetc(out_)) != EOF;) {
      if (c != '\n') {
        text.push_back(static_cast<char>(c));
      } else {
        if (rest) rest->push_back(ParseLine(text));
        text.clear();
      }
    }
    std::fclose(out_);
    out_ = nullptr;
  }
  if (pid_ <= 0) return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Checked(const json& dump, int id) { return Control(dump, id).value("checked", false); }
bool Enabled(const json& dump, int id) { return Control(dump, id).value("enabled", false); }

}  // namespace options_tests

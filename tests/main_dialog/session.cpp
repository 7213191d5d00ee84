#include "tests/main_dialog/session.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/edition.h"

namespace main_dialog_tests {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<json> Session::Dumps() const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (line.value("type", "") == "dump") found.push_back(line);
  return found;
}

json Session::LastDump() const {
  const auto dumps = Dumps();
  return dumps.empty() ? json() : dumps.back();
}

std::vector<json> Session::Events(const std::string& event) const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (line.value("type", "") == "event" && line.value("event", "") == event) found.push_back(line);
  return found;
}

Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script) {
  testing_support::TempDir work;
  const auto scriptPath = work.Path() / "script";
  const auto outPath = work.Path() / "out";
  const auto errPath = work.Path() / "err";
  {
    std::ofstream out(scriptPath);
    for (const auto& line : script) out << line << '\n';
  }
  const auto program = testing_support::BuiltProgram("launcher/" + std::string(Edition::programName));
  const std::string command = "'" + program.string() + "' --device '" + device.Root().string() + "' --script '" +
                              scriptPath.string() + "' >'" + outPath.string() + "' 2>'" + errPath.string() + "'";
  const int status = std::system(command.c_str());
  Session session;
  session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream output(ReadAll(outPath));
  for (std::string line; std::getline(output, line);) {
    auto parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
    session.lines.push_back(parsed.is_discarded() ? json{{"type", "unparsed"}, {"text", line}} : parsed);
  }
  // A program that crashed or was stopped by a sanitizer never reports its end.
  if (session.Events("exit").empty()) ADD_FAILURE() << "the program did not run to its end:\n" << ReadAll(errPath);
  return session;
}

std::vector<std::vector<std::string>> ResultRows(const json& dump) {
  const json list = Control(dump, 1051);
  if (list.is_null()) return {};
  return list.value("rows", json::array()).get<std::vector<std::vector<std::string>>>();
}

bool GoEnabled(const json& dump) {
  for (const auto& key : dump["menubar"].value("keys", json::array()))
    if (key.value("id", 0) == 40013) return key.value("enabled", false);
  return false;
}

std::vector<std::string> MenuTexts(const json& dump) {
  std::vector<std::string> texts;
  for (const auto& entry : dump["menubar"].value("popup", json::array()))
    texts.push_back(entry.value("separator", false) ? "-" : entry.value("text", ""));
  return texts;
}

}  // namespace main_dialog_tests

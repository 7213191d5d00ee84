#include "tests/import/import_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/edition.h"
#include "core/options.h"
#include "tests/support/test_device.h"

namespace import_tests {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome Run(const std::filesystem::path& program, const std::string& arguments) {
  testing_support::TempDir capture;
  const auto out = capture.Path() / "out", err = capture.Path() / "err";
  const std::string command = Quote(program.string()) + " " + arguments + " >" + out.string() + " 2>" + err.string();
  const int status = std::system(command.c_str());
  Outcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  return outcome;
}

}  // namespace

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Sample(const std::string& name) { return Quote(std::string(IMPORT_SAMPLES_DIR) + "/" + name); }

Outcome RunDeviceTool(const std::string& arguments) {
  return Run(testing_support::BuiltProgram("tools/finder-device"), arguments);
}

Outcome Search(const std::filesystem::path& device, const std::string& kind, const std::string& query) {
  return Run(testing_support::BuiltProgram("shell/" + std::string(Edition::programName)),
             "--device " + Quote(device.string()) + " --search " + Quote(kind) + " " + Quote(query));
}

std::string DumpStore(const std::filesystem::path& device) {
  sqlite3* db = nullptr;
  std::string dump;
  if (sqlite3_open_v2((device / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open store.db";
  }
  std::vector<std::string> tables;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
      [](void* list, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(list)->push_back(values[0]);
        return 0;
      },
      &tables, nullptr);
  for (const auto& table : tables) {
    dump += "[" + table + "]\n";
    sqlite3_exec(
        db, ("SELECT * FROM \"" + table + "\"").c_str(),
        [](void* text, int count, char** values, char**) {
          auto& out = *static_cast<std::string*>(text);
          for (int i = 0; i < count; ++i) out += std::string(values[i] ? values[i] : "NULL") + "|";
          out += "\n";
          return 0;
        },
        &dump, nullptr);
  }
  sqlite3_close(db);
  return dump;
}

std::filesystem::path MakeDevice(const testing_support::TempDir& dir, const std::string& fixtureJson) {
  const auto fixture = dir.Path() / "fixture.json";
  std::ofstream(fixture) << fixtureJson;
  const auto device = dir.Path() / "device";
  const Outcome made = RunDeviceTool("create " + Quote(device.string()) + " --from " + Quote(fixture.string()));
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return device;
}

namespace {

// The record of each edition has the fields of its own kinds only.
template <typename Options>
void SearchContents(Options& options) {
  if constexpr (requires { options.smsContent; }) options.smsContent = 1;
  if constexpr (requires { options.mailContent; }) options.mailContent = 1;
}

}  // namespace

void SearchMessageContents(const std::filesystem::path& device) {
  ResetOptions();
  SearchContents(searchOptions);
  std::ofstream out(device / "fs" / "Program Files" / "Vorel Find" / "option.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&searchOptions), sizeof searchOptions);
}

}  // namespace import_tests

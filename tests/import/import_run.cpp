/*
 * Runs the built programs as separate processes and reads a device's store directly, so that tests
 * can compare what a command printed with what it left behind. Device commands and searches both
 * pass through one helper that reduces a session to an exit code and two texts. The store readers
 * open store.db read-only and turn its rows into text. A device has to be made before it is
 * searched, read or given an options file.
 */
#include "tests/import/import_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "core/options.h"
#include "tests/support/edition_program.h"
#include "tests/support/program_session.h"
#include "tests/support/test_device.h"

namespace import_tests {

namespace {

// The values fill Outcome by position, so their order must follow its fields: exit code, output,
// errors.
Outcome Run(testing_support::ProgramStart start) {
  const testing_support::Session run = testing_support::RunProgram(start);
  return {run.exitCode, run.output, run.errors};
}

}  // namespace

std::string Sample(const std::string& name) { return std::string(IMPORT_SAMPLES_DIR) + "/" + name; }

Outcome RunDeviceTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  testing_support::ProgramStart start{testing_support::BuiltProgram("tools/finder-device").string()};
  start.argv.insert(start.argv.end(), arguments.begin(), arguments.end());
  // A caller's list replaces the default one, so TZ=UTC is set only if that list names it too.
  start.set = environment;
  start.mayChangeDeviceBecause = "the device tool makes devices and imports into them";
  return Run(start);
}

Outcome Search(const std::filesystem::path& device, const std::string& kind, const std::string& query) {
  return Run(testing_support::EditionProgramWith({"--device", device.string(), "--search", kind, query}));
}

// Tables are sorted by name to keep equal stores in equal order. A table t with one row of 1 and
// NULL reads as "[t]", then "1|NULL|".
std::string DumpStore(const std::filesystem::path& device) {
  sqlite3* db = nullptr;
  std::string dump;
  if (sqlite3_open_v2((device / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing a null one does nothing.
    sqlite3_close(db);
    return "cannot open store.db";
  }
  std::vector<std::string> tables;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
      [](void* list, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(list)->push_back(values[0]);
        // Any other value than 0 would make SQLite abort the query.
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

std::string QueryStore(const std::filesystem::path& device, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string rows;
  if (sqlite3_open_v2((device / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open store.db";
  }
  char* error = nullptr;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* text, int count, char** values, char**) {
        auto& out = *static_cast<std::string*>(text);
        // The bar goes before each column but the first, so a single count reads as "300" and a
        // line end, without the closing bar DumpStore writes.
        for (int i = 0; i < count; ++i) out += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        out += "\n";
        return 0;
      },
      &rows, &error);
  // Rows gathered before the error stay in front of it, so a failed query shows up in the compared
  // text.
  if (error) rows += std::string("error: ") + error;
  sqlite3_free(error);
  sqlite3_close(db);
  return rows;
}

std::filesystem::path MakeDevice(const testing_support::TempDir& dir, const std::string& fixtureJson) {
  const auto fixture = dir.Path() / "fixture.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the tool
  // reads it.
  std::ofstream(fixture) << fixtureJson;
  const auto device = dir.Path() / "device";
  const Outcome made = RunDeviceTool({"create", device.string(), "--from", fixture.string()});
  // A failure is recorded but does not stop the test, and the path is returned regardless.
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return device;
}

namespace {

// The record of each edition has the fields of its own kinds only.
template <typename Options>
void SearchContents(Options& options) {
  // The check works only inside a template, where the branch for a missing field is dropped
  // uncompiled.
  if constexpr (requires { options.smsContent; }) options.smsContent = 1;
  if constexpr (requires { options.mailContent; }) options.mailContent = 1;
}

}  // namespace

void SearchMessageContents(const std::filesystem::path& device) {
  // The record is shared by the whole process, so earlier changes are cleared first; the content
  // options set next stay on afterwards.
  ResetOptions();
  SearchContents(searchOptions);
  std::ofstream out(testing_support::EditionProgramFolder(device) / "option.dat", std::ios::binary);
  // The record is written as its raw bytes, so the program reading it must have the same layout.
  out.write(reinterpret_cast<const char*>(&searchOptions), sizeof searchOptions);
}

}  // namespace import_tests

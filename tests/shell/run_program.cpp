/*
 * Runs programs for the shell tests: both runners build a start and hand it to one helper, which
 * keeps only the exit code and the two captured texts.
 */
#include "tests/shell/run_program.h"

#include <array>
#include <cstdio>

#include "tests/support/edition_program.h"
#include "tests/support/program_session.h"
#include "tests/support/test_device.h"

namespace shell_tests {
namespace {

Outcome RunStart(const testing_support::ProgramStart& start) {
  const auto run = testing_support::RunProgram(start);
  return {run.exitCode, run.output, run.errors};
}

}  // namespace

// `first` is a copy, so the caller's list stays unchanged and a list can be added to itself.
Arguments operator+(Arguments first, const Arguments& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::string Describe(const Arguments& arguments) {
  std::string text;
  // The blank depends on the text so far, so leading empty arguments leave no trace: {"", "a",
  // "b"} gives "a b".
  for (const auto& argument : arguments) text += (text.empty() ? "" : " ") + argument;
  return text;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // fread returns 0 at the end and on an error alike, so a failed read yields the part read
    // before it.
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f)) text.append(buffer.data(), got);
    std::fclose(f);
  }
  return text;
}

Outcome RunBuilt(const std::string& relativePath, const Arguments& arguments) {
  return RunStart(
      testing_support::ProgramStart(Arguments{testing_support::BuiltProgram(relativePath).string()} + arguments));
}

Outcome RunProgram(const Arguments& arguments, const Arguments& environment) {
  auto start = testing_support::EditionProgramWith(arguments);
  start.set = environment;
  return RunStart(start);
}

}  // namespace shell_tests

#include "tests/shell/run_program.h"

#include <array>
#include <cstdio>

#include "core/edition.h"
#include "tests/support/program_session.h"
#include "tests/support/test_device.h"

namespace shell_tests {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f)) text.append(buffer.data(), got);
    std::fclose(f);
  }
  return text;
}

Outcome RunBuilt(const std::string& relativePath, const std::string& arguments) {
  // Through the shell, so that a case may redirect the program's input; the
  // session helper bounds the run.
  const std::string program = testing_support::BuiltProgram(relativePath).string();
  const auto run = testing_support::RunProgram(testing_support::ProgramStart{"/bin/sh", "-c", Quote(program) + " " + arguments});
  return {run.exitCode, run.output, run.errors};
}

Outcome RunProgram(const std::string& arguments) {
  return RunBuilt("launcher/" + std::string(Edition::programName), arguments);
}

}  // namespace shell_tests

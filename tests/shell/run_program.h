#pragma once
// This edition's program (or another program of the build) run to its end
// with its argv as given and no input, by the session helper
// (tests/support/program_session.h), with its standard output and standard
// error captured.

#include <filesystem>
#include <string>
#include <vector>

namespace shell_tests {

using Arguments = std::vector<std::string>;

struct Outcome {
  int exitCode = -1;  // -1: ended by a signal
  std::string out;
  std::string err;
};

// `first` followed by `then`.
Arguments operator+(Arguments first, const Arguments& then);

// The arguments joined by spaces, for a test's messages.
std::string Describe(const Arguments& arguments);

// Runs this edition's program with `arguments`, with `environment`
// ("NAME=value") added to its environment.
Outcome RunProgram(const Arguments& arguments, const Arguments& environment = {});

// Runs the program at `relativePath` below the build folder with `arguments`.
Outcome RunBuilt(const std::string& relativePath, const Arguments& arguments);

// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

}  // namespace shell_tests

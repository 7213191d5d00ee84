#pragma once
// This edition's program (or another program of the build) run to its end
// through the shell by the session helper (tests/support/program_session.h),
// with its standard output and standard error captured: a case may quote its
// arguments and redirect the program's input as on the command line.

#include <string>

namespace shell_tests {

struct Outcome {
  int exitCode = -1;  // -1: ended by a signal
  std::string out;
  std::string err;
};

// `text` quoted for the shell.
std::string Quote(const std::string& text);

// Runs this edition's program with `arguments` (already quoted; they may end
// in a redirection of standard input).
Outcome RunProgram(const std::string& arguments);

// Runs the program at `relativePath` below the build folder with `arguments`.
Outcome RunBuilt(const std::string& relativePath, const std::string& arguments);

// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::string& path);

}  // namespace shell_tests

#pragma once
// Runs a program to its end with its standard output in a file: the tests of
// the window start the program under a virtual display this way.

#include <filesystem>
#include <string>
#include <vector>

namespace sdl_tests {

// Runs `argv` (argv[0] is looked up on PATH) with standard output written
// to `output` and standard error to `errors`, in this process's environment
// less the variables of `unset` and with the "NAME=value" entries of `set`;
// its exit code, or -1 when it could not start or had to be ended after far
// longer than any session takes.
int RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& output,
             const std::filesystem::path& errors, std::vector<std::string> unset = {},
             const std::vector<std::string>& set = {});

// The path of a program on PATH; empty when there is none.
std::filesystem::path FindOnPath(const std::string& name);

}  // namespace sdl_tests

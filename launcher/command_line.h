#pragma once
// The program's command line, read into one record before anything runs.
//
//   finder [--device DIR] [--zoom N]                  the device's screen in a window
//   finder [--device DIR] --script FILE|- [--window]  a scripted session
//   finder [--device DIR] --screenshot FILE           a PNG of the screen after start-up
//   finder [--device DIR] --search KIND [--match-case] [--json] [--option NAME=VALUE]... [--] QUERY
//   finder [--device DIR] --show-options              the stored options
//   finder --help | -h | --version

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

enum class RunMode { Window, Script, Screenshot, Search, ShowOptions, Help, Version };

inline constexpr int kDefaultZoom = 2;
inline constexpr int kMaxZoom = 8;

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::optional<std::string> device;  // --device; nothing: the default device
  int zoom = kDefaultZoom;
  std::string script;      // --script: a file, or "-" for standard input
  bool window = false;     // --window: the script plays on the window
  std::string screenshot;  // --screenshot: the PNG to write
  std::string kind;        // --search: the kind as typed
  std::string query;
  bool matchCase = false;
  bool json = false;                        // --json: rows as JSON objects
  std::vector<std::string> optionSettings;  // --option NAME=VALUE, in order
};

// Reads `argv`. Nothing, with `error` set to one line naming the argument
// at fault and what is allowed, when the command line is not valid.
std::optional<CommandLine> ReadCommandLine(int argc, char** argv, std::string& error);

// Prints the usage and every option, one line each, to `out`.
void PrintOptionsHelp(std::FILE* out);

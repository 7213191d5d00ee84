/*
 * Finds a program on PATH and runs one to its end as a child process. RunToEnd builds the child's
 * environment from this process's own, sends its output and errors to files, and polls until it
 * exits or the time limit passes. It answers the exit status, or -1 when the program did not
 * start, was ended by a signal or ran too long.
 */
#include "tests/sdl/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace sdl_tests {

namespace {

// Only a hung program gets near this.
constexpr auto kRunLimit = std::chrono::seconds(120);

}  // namespace

std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string folders = path;
  std::size_t at = 0;
  while (at <= folders.size()) {
    // Without a further colon find gives npos, which min turns into the end of the text; at then
    // moves past the size and the loop ends.
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const auto candidate = std::filesystem::path(folders.substr(at, end - at)) / name;
    // An empty PATH entry leaves the bare name with no parent folder, and is skipped.
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

int RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& output,
             const std::filesystem::path& errors, std::vector<std::string> unset,
             const std::vector<std::string>& set) {
  // A variable to be set is dropped from the inherited ones first, so the child does not get two
  // values for it.
  for (const auto& entry : set) unset.push_back(entry.substr(0, entry.find('=')));
  std::vector<char*> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry = *variable;
    bool dropped = false;
    // The '=' must follow the name directly, so that unsetting HOME leaves HOMEPATH alone.
    for (const auto& name : unset) dropped = dropped || (entry.starts_with(name) && entry.size() > name.size() && entry[name.size()] == '=');
    if (!dropped) environment.push_back(*variable);
  }
  // Borrows the string's storage, so set must stay unchanged until the spawn.
  for (const auto& entry : set) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Its own process group, so that a hung run is ended with its children.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> words;
  for (const auto& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  pid_t pid = -1;
  // argv needs at least the program's name, which is searched on PATH if it has no slash.
  const int started = posix_spawnp(&pid, words[0], &actions, &attributes, words.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (started != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sdl_tests

/*
 * Drives a child program through two pipes, one into its standard input and one out of its
 * standard output. Text read is gathered in pending_, cut into lines, parsed, and stored in lines_
 * before a matcher sees it, so a wait also records what it passes over. RunScript does a whole
 * session in the needed order: send, close the input, read to the end, then collect the exit code.
 */
#include "tests/ui/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/edition.h"
#include "tests/support/test_device.h"

extern char** environ;

namespace ui_tests {

namespace {

// Far longer than any step of a session takes; only a hung program reaches it.
constexpr int kSilenceLimitMs = 60'000;

// The descriptor is set to -1 so that a second call does nothing; its number may by then belong to
// another open file.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::filesystem::path& deviceRoot) {
  // A program that ended early must not take the test with it on the next write.
  ::signal(SIGPIPE, SIG_IGN);
  int toChild[2] = {-1, -1};
  int fromChild[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the child, except for the two copies dup2 makes. A
  // child that inherited the writing end of its own input would never see that input end.
  if (::pipe2(toChild, O_CLOEXEC) != 0) return;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    ::close(toChild[0]);
    ::close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  const std::string program =
      testing_support::BuiltProgram("launcher/" + std::string(Edition::programName)).string();
  const std::string device = deviceRoot.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--device"),
                          const_cast<char*>(device.c_str()), const_cast<char*>("--script"),
                          const_cast<char*>("-"), nullptr};
  pid_t pid = -1;
  // If the start fails, pid_ stays -1 and Wait answers -1; with the child's ends closed below,
  // reading then meets the end at once.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
}

ProgramProcess::~ProgramProcess() {
  CloseInput();
  if (pid_ > 0 && !exitCode_) {
    ReadToEnd();
    if (!exitCode_) Kill();
  }
  CloseFd(output_);
}

void ProgramProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t sent = 0;
  while (input_ >= 0 && sent < text.size()) {
    const ssize_t put = ::write(input_, text.data() + sent, text.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

void ProgramProcess::CloseInput() { CloseFd(input_); }

std::optional<std::string> ProgramProcess::NextLine() {
  while (true) {
    if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    if (output_ < 0) return std::nullopt;
    pollfd watch{output_, POLLIN, 0};
    // The limit is for one silence, not for the session: each poll starts it afresh. A timeout
    // leaves got at 0 and is handled as the end of the output.
    const int ready = ::poll(&watch, 1, kSilenceLimitMs);
    if (ready < 0 && errno == EINTR) continue;
    char buffer[4096];
    const ssize_t got = ready > 0 ? ::read(output_, buffer, sizeof buffer) : 0;
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      CloseFd(output_);
      // A last line without a line break gets one, so a final "abc" is still returned before the
      // next call answers nothing.
      if (!pending_.empty()) pending_.push_back('\n');
      continue;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<json> ProgramProcess::WaitFor(const std::function<bool(const json&)>& wanted) {
  while (auto line = NextLine()) {
    // A line that is not JSON is kept as a text, so that a test sees it.
    json parsed = json::parse(*line, nullptr, /*allow_exceptions=*/false);
    // The text becomes a JSON string, which the matchers pass over by testing is_object() first;
    // value() throws on anything but an object.
    if (parsed.is_discarded()) parsed = *line;
    lines_.push_back(parsed);
    if (wanted(parsed)) return parsed;
  }
  return std::nullopt;
}

void ProgramProcess::ReadToEnd() {
  WaitFor([](const json&) { return false; });
  Wait();
}

int ProgramProcess::Wait() {
  // waitpid can collect a child only once, so later calls answer from the kept code.
  if (exitCode_) return *exitCode_;
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *exitCode_;
}

void ProgramProcess::Kill() {
  // Once the child is collected, its number may be given to another process, so no signal is sent
  // then.
  if (pid_ <= 0 || exitCode_) return;
  ::kill(pid_, SIGKILL);
  Wait();
}

std::vector<json> Session::Dumps() const {
  std::vector<json> dumps;
  for (const auto& line : lines) {
    if (line.is_object() && line.value("type", "") == "dump") dumps.push_back(line);
  }
  return dumps;
}

std::vector<json> Session::Events(const std::string& name) const {
  std::vector<json> events;
  for (const auto& line : lines) {
    if (line.is_object() && line.value("type", "") == "event" && line.value("event", "") == name)
      events.push_back(line);
  }
  return events;
}

Session RunScript(const std::filesystem::path& deviceRoot, const std::vector<std::string>& script) {
  ProgramProcess program(deviceRoot);
  for (const auto& line : script) program.Send(line);
  program.CloseInput();
  program.ReadToEnd();
  return {program.Wait(), program.Lines()};
}

std::function<bool(const json&)> IsDump() {
  return [](const json& line) { return line.is_object() && line.value("type", "") == "dump"; };
}

std::function<bool(const json&)> IsDialogEvent(int templateId, const std::string& state) {
  // Captures by copy, because the matcher outlives this call's arguments.
  return [=](const json& line) {
    return line.is_object() && line.value("event", "") == "dialog" && line.value("template", 0) == templateId &&
           line.value("state", "") == state;
  };
}

}  // namespace ui_tests

/*
 * Starts a program with pipes on its three standard streams and turns what it prints into a
 * transcript of JSON objects. NextLine cuts lines out of output_ and calls ReadSome when it needs
 * more; ReadSome polls standard output and standard error together, so a program filling one of
 * them is not left blocked while a test waits on the other. A descriptor of -1 means a closed
 * stream, and that is what ends the reading loops, also after Fail. WaitForExit collects the exit
 * code once and then compares the device folder with its footprint from before the start.
 */
#include "tests/support/program_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/named_device.h"

extern char** environ;

namespace testing_support {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  // The -1 makes a second call do nothing, so a number the system has since given to another file
  // is not closed by mistake.
  fd = -1;
}

bool IsEvent(const json& line, const std::string& event) {
  return line.value("type", "") == "event" && line.value("event", "") == event;
}

bool IsDumpLine(const json& line) { return line.value("type", "") == "dump"; }

json ParseLine(const std::string& line) {
  json parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
  // The matchers and Transcript call value(), which throws on anything but an object, so other
  // lines are wrapped here before they are kept.
  if (parsed.is_discarded() || !parsed.is_object()) return json{{"type", "unparsed"}, {"text", line}};
  return parsed;
}

// This process's environment less `unset` and the names of `set`, plus `set`.
std::vector<char*> Environment(std::vector<std::string> unset, const std::vector<std::string>& set) {
  // Names in `set` are dropped from the inherited entries too; otherwise the program would get two
  // entries of one name and might read the old one.
  for (const auto& entry : set) unset.push_back(entry.substr(0, entry.find('=')));
  std::vector<char*> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry = *variable;
    bool dropped = false;
    // The '=' must follow the name directly: for the name PATH, "PATH=/bin" is dropped but
    // "PATH_X=1" stays. The size test comes first so that the index is within the entry.
    for (const auto& name : unset)
      dropped = dropped || (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=');
    if (!dropped) environment.push_back(*variable);
  }
  // The pointers lead into `set` and environ, not to copies, so both must stay unchanged until the
  // program has been started.
  for (const auto& entry : set) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  return environment;
}

// A pipe whose ends are closed in every program this process starts.
bool MakePipe(int ends[2]) {
  ends[0] = ends[1] = -1;
  return ::pipe2(ends, O_CLOEXEC) == 0;
}

}  // namespace

// ---- Transcript ------------------------------------------------------------------

std::vector<json> Transcript::Dumps() const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (IsDumpLine(line)) found.push_back(line);
  return found;
}

std::vector<json> Transcript::DumpsOf(int dialogTemplate) const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (IsDumpLine(line) && line.value("dialog", 0) == dialogTemplate) found.push_back(line);
  return found;
}

json Transcript::LastDump() const {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (IsDumpLine(*line)) return *line;
  return json::object();
}

json Transcript::FirstDumpOf(int dialogTemplate) const {
  for (const auto& line : lines)
    if (IsDumpLine(line) && line.value("dialog", 0) == dialogTemplate) return line;
  return json::object();
}

std::vector<json> Transcript::Events(const std::string& event) const {
  std::vector<json> found;
  for (const auto& line : lines)
    if (IsEvent(line, event)) found.push_back(line);
  return found;
}

std::vector<int> Transcript::OpenedDialogs() const {
  std::vector<int> opened;
  for (const auto& event : Events("dialog"))
    if (event.value("state", "") == "open") opened.push_back(event.value("template", 0));
  return opened;
}

int Transcript::OpenedCount(int dialogTemplate) const {
  int count = 0;
  for (const int opened : OpenedDialogs()) count += opened == dialogTemplate ? 1 : 0;
  return count;
}

std::optional<int> Transcript::ClosedWith(int dialogTemplate) const {
  std::optional<int> result;
  // Later events overwrite earlier ones, so the last closing counts. A closing without a "result"
  // gives -1, which differs from no closing at all.
  for (const auto& event : Events("dialog"))
    if (event.value("template", 0) == dialogTemplate && event.value("state", "") == "closed")
      result = event.value("result", -1);
  return result;
}

// ---- Starting and ending ---------------------------------------------------------

namespace {

// FINDER_SESSION_WRAPPER, when set, is a command (words split at blanks)
// that every program is started under, such as a memory checker.
std::vector<std::string> SessionWrapper() {
  std::vector<std::string> words;
  const char* wrapper = std::getenv("FINDER_SESSION_WRAPPER");
  if (wrapper == nullptr) return words;
  // Reading by >> skips runs of blanks, so a variable of blanks alone gives no words and the
  // program starts unwrapped. Quotes have no meaning here and stay part of a word.
  std::istringstream in(wrapper);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> WrappedArgv(const std::vector<std::string>& argv) {
  std::vector<std::string> words = SessionWrapper();
  words.insert(words.end(), argv.begin(), argv.end());
  return words;
}

// A wrapped program runs many times slower; its silences may be as long.
constexpr int kWrappedSlowdown = 30;

}  // namespace

// Under a wrapper the default limit of 60,000 ms becomes 1,800,000 ms, half an hour. The early
// returns below leave pid_ at -1, and the other methods take that as not started.
ProgramSession::ProgramSession(const ProgramStart& start)
    : silenceLimitMs_(SessionWrapper().empty() ? start.silenceLimitMs : start.silenceLimitMs * kWrappedSlowdown),
      streamLimitBytes_(start.streamLimitBytes) {
  if (start.argv.empty()) {
    ADD_FAILURE() << "no program to start";
    return;
  }
  name_ = std::filesystem::path(start.argv[0]).filename().string();
  for (const auto& word : start.argv) commandText_ += (commandText_.empty() ? "" : " ") + word;
  // With a reason given, device_ stays empty, which turns off both the footprint here and the
  // comparison at the end.
  if (start.mayChangeDeviceBecause.empty()) device_ = DeviceNamedBy(start);
  // This must come before the spawn, or changes the program makes at once would count as the state
  // it found.
  if (device_) deviceBefore_ = DeviceFootprint::Of(*device_);
  // A program that ended early must not take the test with it on the next write.
  ::signal(SIGPIPE, SIG_IGN);
  int toProgram[2], fromProgram[2], errorsOfProgram[2];
  if (!MakePipe(toProgram) || !MakePipe(fromProgram) || !MakePipe(errorsOfProgram)) {
    for (int* ends : {toProgram, fromProgram, errorsOfProgram}) {
      CloseFd(ends[0]);
      CloseFd(ends[1]);
    }
    ADD_FAILURE() << name_ << ": no pipe: " << std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not carry O_CLOEXEC, so they stay open in the program while the
  // pipe ends themselves close. Without that the program would hold the write end of its own input
  // and not see it end.
  posix_spawn_file_actions_adddup2(&actions, toProgram[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromProgram[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorsOfProgram[1], STDERR_FILENO);
  // Its own process group, so that a hung program is ended with whatever it
  // started; SIGPIPE as usual, not ignored as in this process.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Group 0 asks for a new group numbered like the program's own pid; the kill calls on -pid_
  // depend on it.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  const std::vector<std::string> words = WrappedArgv(start.argv);
  std::vector<char*> argv;
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  auto environment = Environment(start.unset, start.set);
  // words[0] is the wrapper's command when there is one, so the wrapper is what gets looked up on
  // PATH.
  const bool onPath = words[0].find('/') == std::string::npos;
  pid_t pid = -1;
  const int started = onPath ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environment.data())
                             : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // This process must give up the program's ends: while it held a write end open, reading that
  // stream would not come to an end.
  CloseFd(toProgram[0]);
  CloseFd(fromProgram[1]);
  CloseFd(errorsOfProgram[1]);
  input_ = toProgram[1];
  outputFd_ = fromProgram[0];
  errorsFd_ = errorsOfProgram[0];
  if (started != 0) {
    // posix_spawn returns the error number itself, so the message uses `started` and not errno.
    ADD_FAILURE() << "could not start " << words[0] << ": " << std::strerror(started);
    CloseFd(input_);
    CloseFd(outputFd_);
    CloseFd(errorsFd_);
    return;
  }
  pid_ = pid;
}

ProgramSession::~ProgramSession() {
  // After an earlier Finish or Kill this neither waits nor checks the device again, because
  // exitCode_ is already set.
  if (Started()) Finish();
  CloseFd(input_);
  CloseFd(outputFd_);
  CloseFd(errorsFd_);
}

void ProgramSession::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t sent = 0;
  // A pipe may take only part of the text, so the loop goes on from `sent`. After CloseInput or
  // Fail input_ is -1 and the line is dropped.
  while (input_ >= 0 && sent < text.size()) {
    const ssize_t put = ::write(input_, text.data() + sent, text.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    // The program no longer reads: what it printed says why.
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

void ProgramSession::CloseInput() { CloseFd(input_); }

// The order matters. Closing the input lets a program that reads to its end finish, and both
// streams are emptied before the wait, since a program blocked on a full pipe would not exit.
int ProgramSession::Finish() {
  CloseInput();
  while (NextLine()) {
  }
  while (errorsFd_ >= 0) ReadSome();
  return WaitForExit();
}

void ProgramSession::Kill() {
  // Once exitCode_ is set the pid has been collected and the system may give it to another
  // process, so no signal may be sent to it.
  if (pid_ <= 0 || exitCode_) return;
  ::kill(-pid_, SIGKILL);
  WaitForExit();
}

int ProgramSession::WaitForExit() {
  if (exitCode_) return *exitCode_;
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(silenceLimitMs_);
  int status = 0;
  pid_t ended = 0;
  // A blocking waitpid has no time limit, so this asks every 5 ms until the deadline. An error
  // gives -1, which also leaves the loop.
  while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended == 0) {
    ADD_FAILURE() << name_ << ": closed its output but did not end; ended it";
    ::kill(-pid_, SIGKILL);
    while ((ended = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
  }
  const bool endedByItself = ended == pid_ && WIFEXITED(status);
  // An exit with 3 gives 3; an end by a signal or a failed waitpid gives -1. Setting exitCode_ is
  // what makes later calls return at the top.
  exitCode_ = endedByItself ? WEXITSTATUS(status) : -1;
  // A program ended by a signal (a crash, Kill, a limit) may have been
  // stopped halfway through a change it would have undone.
  if (endedByItself) CheckDeviceAsFound();
  return *exitCode_;
}

void ProgramSession::DeviceChangedByTest() {
  if (device_) deviceBefore_ = DeviceFootprint::Of(*device_);
}

void ProgramSession::CheckDeviceAsFound() const {
  if (device_) ExpectDeviceAsFound(*device_, deviceBefore_, commandText_);
}

// Sends the kill but does not collect the program; exitCode_ stays empty so that WaitForExit still
// does. Closing both streams makes NextLine and Finish stop reading, while the text read so far is
// kept.
void ProgramSession::Fail(const std::string& why) {
  constexpr std::size_t kShownErrorBytes = 4000;
  const std::string shown =
      errors_.size() > kShownErrorBytes ? "..." + errors_.substr(errors_.size() - kShownErrorBytes) : errors_;
  ADD_FAILURE() << name_ << ": " << why << "; ended it. Its standard error:\n" << shown;
  if (pid_ > 0 && !exitCode_) ::kill(-pid_, SIGKILL);
  CloseInput();
  CloseFd(outputFd_);
  CloseFd(errorsFd_);
}

// ---- Reading ---------------------------------------------------------------------

void ProgramSession::ReadInto(int& fd, std::string& text, Echo echo) {
  char buffer[65536];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  // An interrupted read is no end of the stream: the descriptor stays open and the next ReadSome
  // polls it again.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // 0 is the end of the stream, and any other error is treated the same way.
  if (got <= 0) {
    CloseFd(fd);
    return;
  }
  text.append(buffer, static_cast<std::size_t>(got));
  if (echo == Echo::ToTestErrors) std::cerr.write(buffer, got).flush();
}

void ProgramSession::ReadSome() {
  pollfd watch[2];
  nfds_t count = 0;
  for (const int fd : {outputFd_, errorsFd_})
    if (fd >= 0) watch[count++] = pollfd{fd, POLLIN, 0};
  if (count == 0) return;
  // The wait starts afresh on each call, so output on either stream renews the whole limit. It is
  // a limit on silence, not on the length of the run.
  const int ready = ::poll(watch, count, silenceLimitMs_);
  if (ready < 0 && errno == EINTR) return;
  if (ready <= 0) {
    Fail("printed nothing for " + std::to_string(silenceLimitMs_) + " ms");
    return;
  }
  for (nfds_t i = 0; i < count; ++i) {
    // poll reports a hang-up here even though only POLLIN was asked for, so a closed stream is
    // read too and ReadInto finds its end.
    if (watch[i].revents == 0) continue;
    // What the program writes on standard error also shows beside the
    // test's own output, as if it ran in a terminal (a sanitizer's report).
    if (watch[i].fd == outputFd_)
      ReadInto(outputFd_, output_, Echo::None);
    else
      ReadInto(errorsFd_, errors_, Echo::ToTestErrors);
  }
  // Checked after each round of reading, so a stream can pass the limit by at most one buffer of
  // 65536 bytes. Exactly the limit is still allowed.
  if (output_.size() > streamLimitBytes_ || errors_.size() > streamLimitBytes_)
    Fail("printed more than " + std::to_string(streamLimitBytes_) + " bytes");
}

std::optional<json> ProgramSession::NextLine() {
  std::size_t searchFrom = lineStart_;
  while (true) {
    const auto newline = output_.find('\n', searchFrom);
    // The last line may lack its line break.
    const bool lastLine = newline == std::string::npos && outputFd_ < 0 && lineStart_ < output_.size();
    if (newline != std::string::npos || lastLine) {
      // For "a\n\nb" and then the end, the lines are "a", "" and "b" and lineStart_ goes 0, 2, 3,
      // 4. At 4 nothing is left, so text that ends in a line break gives no extra empty line.
      const std::size_t end = lastLine ? output_.size() : newline;
      transcript_.lines.push_back(ParseLine(output_.substr(lineStart_, end - lineStart_)));
      lineStart_ = lastLine ? end : end + 1;
      return transcript_.lines.back();
    }
    if (outputFd_ < 0) return std::nullopt;
    // Text already searched holds no line break, so the next search begins where the new bytes
    // will be appended.
    searchFrom = output_.size();
    ReadSome();
  }
}

std::optional<json> ProgramSession::WaitFor(const std::function<bool(const json&)>& wanted) {
  while (auto line = NextLine())
    if (wanted(*line)) return line;
  return std::nullopt;
}

std::vector<json> ProgramSession::Run(const std::vector<std::string>& script) {
  // Lines read before this call are left out of the answer, though they stay in the transcript.
  const std::size_t first = transcript_.lines.size();
  // Counts the closing dump plus one for each script line that is exactly "dump": a script of
  // "dump", "x", "dump" waits for 3.
  std::size_t dumpsLeft = 1;
  for (const auto& line : script) {
    Send(line);
    if (line == "dump") ++dumpsLeft;
  }
  // One dump more marks where this part of the script ends.
  Send("dump");
  while (dumpsLeft > 0 && WaitFor(IsDumpLine)) --dumpsLeft;
  return {transcript_.lines.begin() + static_cast<std::ptrdiff_t>(first), transcript_.lines.end()};
}

json ProgramSession::Step(const std::vector<std::string>& script) {
  const auto lines = Run(script);
  if (lines.empty() || !IsDumpLine(lines.back())) return nullptr;
  return lines.back();
}

Session ProgramSession::Result() const {
  Session session;
  session.lines = transcript_.lines;
  session.exitCode = exitCode_.value_or(-1);
  session.output = output_;
  session.errors = errors_;
  return session;
}

std::function<bool(const json&)> IsDump() { return IsDumpLine; }

std::function<bool(const json&)> IsDialogEvent(int dialogTemplate, const std::string& state) {
  return [=](const json& line) {
    return IsEvent(line, "dialog") && line.value("template", 0) == dialogTemplate && line.value("state", "") == state;
  };
}

Session RunProgram(const ProgramStart& start) {
  ProgramSession program(start);
  // For a program that did not start this returns -1 at once, as its descriptors and pid_ are all
  // -1.
  program.Finish();
  return program.Result();
}

std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  const std::string folders = path;
  std::size_t at = 0;
  while (at <= folders.size()) {
    // The last folder has no ':' behind it, so npos is cut to the size. "/bin::/usr/bin" gives
    // "/bin", "" and "/usr/bin"; then `at` is 15, past the size of 14, and the loop ends.
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const auto candidate = std::filesystem::path(folders.substr(at, end - at)) / name;
    // An empty folder would leave the bare name, which means the current directory; it is skipped.
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

}  // namespace testing_support

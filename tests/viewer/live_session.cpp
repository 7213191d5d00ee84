/*
 * Runs the program as a child process with one pipe to its standard input and one from its
 * standard output. A step writes script lines followed by a dump request, then reads output until
 * the dump arrives; each line read on the way is also kept, and the event queries filter that
 * record afterwards. Finishing closes the input, drains the output and only then collects the exit
 * status, which is stored because a child can be waited for only once.
 */
#include "tests/viewer/live_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace viewer_tests {

namespace {

// Far longer than any step takes: only a hung program gets there, and it
// then fails the test instead of stopping the suite.
constexpr int kSilenceLimitMs = 60000;
// Far more lines than any step prints: a program caught in a loop that keeps
// printing fails the step instead of filling the test's memory.
constexpr std::size_t kLinesPerStepLimit = 20000;

}  // namespace

// If a pipe cannot be made, pid_, input_ and output_ stay -1: Send then does nothing, Step answers
// null and Finish answers -1, so the test fails without a crash.
LiveSession::LiveSession(const testing_support::TestDevice& device) {
  int toProgram[2], fromProgram[2];
  // Close-on-exec keeps the child from inheriting the write end of its own input; with that end
  // open, closing input_ here would never give it end of file. The dup2 copies do not carry the
  // flag.
  if (::pipe2(toProgram, O_CLOEXEC) != 0) return;
  if (::pipe2(fromProgram, O_CLOEXEC) != 0) {
    ::close(toProgram[0]);
    ::close(toProgram[1]);
    return;
  }
  // Both strings are built before the fork, so the child allocates nothing between fork and exec.
  const std::string program = testing_support::BuiltProgram("launcher/finder-legacy").string();
  const std::string root = device.Root().string();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(toProgram[0], STDIN_FILENO);
    ::dup2(fromProgram[1], STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), "--device", root.c_str(), "--script", "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toProgram[0]);
  ::close(fromProgram[1]);
  input_ = toProgram[1];
  output_ = fromProgram[0];
  ::signal(SIGPIPE, SIG_IGN);  // a program that ended early must not end the test
}

LiveSession::~LiveSession() {
  // Once exitCode_ is set the child has been reaped and its pid may belong to another process, so
  // it must not be signalled.
  if (pid_ > 0 && !exitCode_) {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (input_ >= 0) ::close(input_);
  if (output_ >= 0) ::close(output_);
}

void LiveSession::Send(const std::string& line) {
  if (input_ < 0) return;
  const std::string text = line + "\n";
  std::size_t sent = 0;
  // A pipe may take only part of the text, so the rest is written in further rounds. Any error but
  // EINTR gives up quietly; the caller notices when no dump comes.
  while (sent < text.size()) {
    const ssize_t n = ::write(input_, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::optional<json> LiveSession::NextLine() {
  for (;;) {
    // One read can bring several lines or part of one. Complete lines are served from pending_
    // first, and the remainder waits there for the next read.
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      json parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
      // Text that is not JSON is wrapped in an object, so that it stays in the record and the
      // value() lookups work on it.
      lines_.push_back(parsed.is_discarded() ? json{{"type", "unparsed"}, {"text", line}} : parsed);
      return lines_.back();
    }
    if (output_ < 0) return std::nullopt;
    pollfd ready{output_, POLLIN, 0};
    if (::poll(&ready, 1, kSilenceLimitMs) <= 0) {
      silent_ = true;
      return std::nullopt;
    }
    char buffer[4096];
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

json LiveSession::Step(std::initializer_list<std::string> lines) {
  for (const auto& line : lines) Send(line);
  Send("dump");
  for (std::size_t read = 0; read < kLinesPerStepLimit; ++read) {
    const auto line = NextLine();
    if (!line) break;
    if (line->value("type", "") == "dump") return *line;
  }
  // This becomes a JSON null, on which value() throws, unlike on an empty object.
  return nullptr;
}

int LiveSession::Finish() {
  if (exitCode_) return *exitCode_;
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  std::size_t read = 0;
  while (read < kLinesPerStepLimit && NextLine()) ++read;
  if (pid_ <= 0) return -1;
  // A program that fell silent, or kept printing, past the limits may hang: end it.
  if (silent_ || read == kLinesPerStepLimit) ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Death by a signal, the SIGKILL above included, has no exit status and is reported as -1.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *exitCode_;
}

std::vector<json> LiveSession::Events(const std::string& name) const {
  std::vector<json> found;
  for (const auto& line : lines_)
    if (line.value("type", "") == "event" && line.value("event", "") == name) found.push_back(line);
  return found;
}

std::vector<int> LiveSession::OpenedDialogs() const {
  std::vector<int> opened;
  for (const auto& event : Events("dialog"))
    if (event.value("state", "") == "open") opened.push_back(event.value("template", 0));
  return opened;
}

std::vector<std::string> ListTexts(const json& dump, int id) {
  std::vector<std::string> texts;
  const json list = Control(dump, id);
  // An absent control gives an empty list; value() on a null would throw.
  if (list.is_null()) return texts;
  for (const auto& row : list.value("rows", json::array()))
    if (row.is_array() && !row.empty()) texts.push_back(row[0].get<std::string>());
  return texts;
}

}  // namespace viewer_tests

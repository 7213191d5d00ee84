// Rows with control characters, written to a terminal and into a pipe: a
// name or subject from a device cannot drive the terminal it is shown on,
// while a pipe gets the texts as they are.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/shell/run_program.h"
#include "tests/support/edition_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::Arguments;
using shell_tests::RunProgram;

struct TerminalRun {
  int exitCode = -1;
  std::string screen;  // what the program wrote to its terminal
};

// Runs this edition's program with its standard output on a pseudo-terminal
// (raw, so that the bytes arrive as written) and reads it to the end. A
// program still silent after a minute is ended and the run fails.
TerminalRun RunOnTerminal(const Arguments& arguments) {
  TerminalRun run;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  std::vector<std::string> words{testing_support::EditionProgram().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(slave, STDOUT_FILENO);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    close(master);
    close(slave);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(slave);
  char buffer[4096];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 60'000) <= 0) {
      ADD_FAILURE() << "the program printed nothing for a minute";
      kill(child, SIGKILL);
      break;
    }
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the program has closed the terminal
    run.screen.append(buffer, static_cast<std::size_t>(got));
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// A contact whose name holds the controls a hostile export might carry: a
// colour (CSI), a window title and a clipboard write (OSC, BEL-ended), a C1
// CSI, a DEL, and a tab, which a row always shows as a blank.
json HostileDevice() {
  return {{"contacts",
           json::array({{{"FirstName", "Qz\x1b[31mred"},
                         {"LastName", "\x1b]0;title\x07\x1b]52;c;aGk=\x07\xc2\x9b" "2J\x7f" "end\tx"}}})}};
}

TEST(TerminalRows, ControlCharactersAreShownAsEscapesOnATerminalAndKeptInAPipe) {
  testing_support::TestDevice device(HostileDevice());
  ASSERT_TRUE(device.Ok()) << device.Error();
  const Arguments search{"--device", device.Root().string(), "--search", "Contact", "Qz"};

  const TerminalRun terminal = RunOnTerminal(search);
  EXPECT_EQ(terminal.exitCode, 0);
  EXPECT_EQ(terminal.screen,
            "Qz\\x1b[31mred \\x1b]0;title\\x07\\x1b]52;c;aGk=\\x07\\x9b2J\\x7f" "end x\t    \n");
  for (const char raw : {'\x1b', '\x07', '\x7f'})
    EXPECT_EQ(terminal.screen.find(raw), std::string::npos) << "a raw control reached the terminal";

  const auto piped = RunProgram(search);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, "Qz\x1b[31mred \x1b]0;title\x07\x1b]52;c;aGk=\x07\xc2\x9b" "2J\x7f" "end x\t    \n");
}

// JSON rows escape every control, C1 and DEL included, on a terminal and in
// a pipe alike, and still read back as the same text.
TEST(TerminalRows, JsonRowsCarryNoRawControl) {
  testing_support::TestDevice device(HostileDevice());
  ASSERT_TRUE(device.Ok()) << device.Error();
  const Arguments search{"--device", device.Root().string(), "--search", "Contact", "Qz", "--json"};
  const std::string expectedSubject = "Qz\x1b[31mred \x1b]0;title\x07\x1b]52;c;aGk=\x07\xc2\x9b" "2J\x7f" "end\tx";
  const TerminalRun terminal = RunOnTerminal(search);
  const auto piped = RunProgram(search);
  for (const std::string& out : {terminal.screen, piped.out}) {
    for (const char raw : {'\x1b', '\x07', '\x7f', '\t'}) EXPECT_EQ(out.find(raw), std::string::npos) << out;
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
    const auto row = json::parse(out, nullptr, false);
    ASSERT_FALSE(row.is_discarded()) << out;
    EXPECT_EQ(row["subject"], expectedSubject);
  }
}

}  // namespace

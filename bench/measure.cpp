// Runs one command and prints its wall time, its peak resident set and its
// exit code:
//
//   bench_measure COMMAND [ARG...]     ->  "SECONDS PEAK_KIB EXIT_CODE"
//
// The command's standard output and error go to /dev/null. Linux carries a
// process's peak resident set across exec, so a command started straight
// from the (much larger) harness would report the harness's peak instead of
// its own; started from this small program it reports its own.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

extern char** environ;

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_measure COMMAND [ARG...]\n");
    return 2;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  const double start = Now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "bench_measure: cannot start %s: %s\n", argv[1], std::strerror(spawned));
    return 2;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "bench_measure: wait for %s: %s\n", argv[1], std::strerror(errno));
      return 2;
    }
  }
  const double seconds = Now() - start;
  std::printf("%.6f %ld %d\n", seconds, usage.ru_maxrss, ExitCode(status));
  return 0;
}

/*
 * Runs a function in a forked child whose rights or limits are reduced first, and brings its text
 * back through a pipe. The reduction ends with the child, so the test process keeps its own
 * rights.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace testing_support {

std::string RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "(child failed)";
  // Output still buffered would be copied into the child and could appear twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "(child failed)";
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (!prepare()) ::_exit(2);
    const std::string answer = body();
    std::size_t done = 0;
    while (done < answer.size()) {
      // A write may take just part of the answer, so the loop goes on from there.
      const ssize_t put = ::write(pipeEnds[1], answer.data() + done, answer.size() - done);
      if (put <= 0) ::_exit(3);
      done += static_cast<std::size_t>(put);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string answer;
  char buffer[4096];
  // Reads to the end before waiting: a child with more text than the pipe holds would otherwise
  // block forever.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "(child failed)";
}

std::string RunUnprivileged(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  return RunInChild(
      [] {
        constexpr uid_t kNobody = 65534;
        // The user goes last, because without root the groups can no longer be changed.
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      },
      body);
}

std::string RunWithFullDisk(const std::function<std::string()>& body) {
  return RunInChild(
      [] {
        // Past the limit a write fails (EFBIG) instead of raising SIGXFSZ.
        const rlimit none{0, RLIM_INFINITY};
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &none) == 0;
      },
      body);
}

}  // namespace testing_support

/*
 * Turns SIGINT and SIGTERM into a stop request that the import can poll for. The handler stores
 * the signal number, ImportStopSignal() reads it back and InterruptedText() puts it into words.
 * CountImportedItem() can raise a signal at a chosen count, read once from the environment.
 */
#include "host/import/import_stop.h"

#include <signal.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace host {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

// Does nothing but store the number, since little else is allowed inside a signal handler; a later
// signal overwrites an earlier one.
extern "C" void AskToStop(int signal) { stopSignal = signal; }

struct TestRaise {
  int signal = 0;
  int64_t afterItems = -1;
};

// FINDER_DEVICE_TEST_RAISE, read once; a value it cannot read raises nothing.
TestRaise ReadTestRaise() {
  const char* value = std::getenv("FINDER_DEVICE_TEST_RAISE");
  if (!value) return {};
  const std::string_view text(value);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view name = text.substr(0, colon);
  const int signal = name == "INT" ? SIGINT : name == "TERM" ? SIGTERM : name == "KILL" ? SIGKILL : 0;
  int64_t count = -1;
  const std::string_view digits = text.substr(colon + 1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // "TERM:3" gives SIGTERM and 3, while "TERM:3x" is refused because the parse ends before the
  // text does.
  if (signal == 0 || ec != std::errc() || end != digits.data() + digits.size() || count < 0) return {};
  return {signal, count};
}

}  // namespace

void StopImportOnSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  // Restarted calls: the store's own reads and writes go on until the import
  // looks at the request between two items.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::optional<int> ImportStopSignal() {
  if (stopSignal == 0) return std::nullopt;
  return static_cast<int>(stopSignal);
}

void CountImportedItem() {
  static const TestRaise raise = ReadTestRaise();
  static int64_t taken = 0;
  // The count goes up before the comparison, so 1 raises on the first item and 0 never does.
  if (raise.signal != 0 && ++taken == raise.afterItems) ::raise(raise.signal);
}

std::string InterruptedText(int signal) {
  const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : sigabbrev_np(signal);
  return std::string("interrupted by ") + (name ? name : "a signal");
}

}  // namespace host

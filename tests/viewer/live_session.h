#pragma once
// finder-legacy in a scripted session on a test device, run as a separate
// process and driven step by step: a test can change the device between two
// steps (a message deleted after the search, say) and look at its files
// while the program still runs.

#include <sys/types.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/dump_reading.h"

#include "tests/support/test_device.h"

namespace viewer_tests {

using nlohmann::json;

class LiveSession {
 public:
  explicit LiveSession(const testing_support::TestDevice& device);
  // Ends the script and waits for the program; one still running is killed.
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  // Sends `lines`, then "dump", and answers that dump once the program has
  // printed it; null when the program ended (or fell silent) first.
  json Step(std::initializer_list<std::string> lines);
  // Ends the script, reads the rest of the output and answers the exit code
  // (-1 when the program did not end by itself).
  int Finish();

  // Every output line so far; the events of one name among them.
  const std::vector<json>& Lines() const { return lines_; }
  std::vector<json> Events(const std::string& name) const;
  // The "dialog" open events, each as its template number.
  std::vector<int> OpenedDialogs() const;

 private:
  void Send(const std::string& line);
  std::optional<json> NextLine();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::vector<json> lines_;
  std::optional<int> exitCode_;
  bool silent_ = false;  // the output stayed silent past the limit
};

using testing_support::Control;
// The first-column texts of list view `id` in a dump.
std::vector<std::string> ListTexts(const json& dump, int id);

}  // namespace viewer_tests

#pragma once
// The link between the processes that show windows on one device: the first
// to claim the device's desktop holds it, and the others ask it for its
// top-level windows (FindWindow) and to bring one forward
// (SetForegroundWindow).
//
// The desktop is an abstract Unix socket named after the device folder: the
// kernel takes the name away with the process that held it, so a copy that
// crashed leaves nothing that blocks a later start, and binding the name is
// the one atomic claim. Requests and replies are one JSON line each; only
// processes of the same user are answered.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/unique_fd.h"

namespace host::ui {

class DesktopLink {
 public:
  DesktopLink() = default;

  // Claims the desktop of the device in `deviceRoot`, or links to the process
  // that holds it.
  static DesktopLink ForDevice(const std::filesystem::path& deviceRoot);

  bool Linked() const { return !name_.empty(); }
  // True when this process holds the desktop.
  bool Holder() const { return listen_.Valid(); }
  // The socket to watch for requests while waiting for input; -1 when this
  // process does not hold the desktop.
  int RequestFd() const { return listen_.Get(); }

  // Holder: answers every request already waiting; never waits for one.
  void Service(const std::function<std::string(const std::string&)>& answer);

  // Not the holder: one request to the holder and its reply. Nothing when no
  // process holds the desktop (this one then claims it) or none answers.
  std::optional<std::string> Ask(const std::string& request);

 private:
  bool Claim();

  std::string name_;  // the abstract socket's name, without its leading zero byte
  UniqueFd listen_;
};

}  // namespace host::ui

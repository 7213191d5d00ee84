#pragma once
// A backend for tests that drive the window system in their own process: no
// user (the input ends at once, which closes the program), message boxes
// answered OK, and every event kept for the test to read.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ui/backend.h"
#include "platform/ui/window.h"

namespace ui_tests {

class RecordingBackend : public host::ui::Backend {
 public:
  bool RunNextInput(host::ui::WindowSystem&) override { return false; }
  int ShowMessageBox(const host::ui::MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json& event) override { events_.push_back(event); }

  // The events of that name, in order.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& event : events_) {
      if (event.value("event", "") == name) found.push_back(event);
    }
    return found;
  }

 private:
  std::vector<nlohmann::ordered_json> events_;
};

}  // namespace ui_tests

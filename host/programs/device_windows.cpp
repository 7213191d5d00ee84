#include "host/programs/device_windows.h"

#include "host/programs/program_events.h"

namespace host {

namespace {

class CallLogWindow : public ui::Window {
 public:
  explicit CallLogWindow(ui::WindowSystem& system) : Window(system, kCallLogWindowClass) {
    InitText(u"Call Log");
    SetVisible(false);
  }

  std::string_view KindName() const override { return "calllog"; }
  bool IsTopLevel() const override { return true; }
  void BroughtForward() override { ReportProgramEvent("calllog", {{"shown", Visible()}, {"foreground", true}}); }
};

}  // namespace

bool DeviceHasCellularLine(const Device& device) {
  const auto& json = device.json;
  if (const auto phone = json.find("phone"); phone != json.end() && phone->is_boolean() && phone->get<bool>())
    return true;
  const auto lines = json.find("lines");
  if (lines == json.end() || !lines->is_array()) return false;
  for (const auto& line : *lines) {
    if (line.is_object() && line.value("name", std::string()) == "Cellular Line") return true;
  }
  return false;
}

void OpenDeviceWindows(ui::WindowSystem& system, const Device& device) {
  if (DeviceHasCellularLine(device)) system.Create<CallLogWindow>();
}

}  // namespace host

/*
 * Creates a hidden call log window when the device settings show a cellular line, and reports an
 * event each time that window is brought forward.
 */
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
  // Coming forward does not imply being shown, so the event carries both: a still hidden window
  // reports shown false with foreground true.
  void BroughtForward() override { ReportProgramEvent("calllog", {{"shown", Visible()}, {"foreground", true}}); }
};

}  // namespace

bool DeviceHasCellularLine(const Device& device) {
  const auto& settings = device.settings;
  if (settings.phone) return true;
  if (!settings.lines) return false;
  for (const auto& line : *settings.lines)
    if (line.name == u"Cellular Line") return true;
  return false;
}

void OpenDeviceWindows(ui::WindowSystem& system, const Device& device) {
  if (DeviceHasCellularLine(device)) system.Create<CallLogWindow>();
}

}  // namespace host

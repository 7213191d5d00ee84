#pragma once
// Windows of the device's own programs that the program looks for: the call
// log's window (class "MSClog"). It exists, hidden until shown, on a device
// with a cellular line; whenever it comes to the front it reports a
// "calllog" event saying whether it is shown.

#include "host/device/device.h"
#include "host/ui/window_system.h"

namespace host {

inline constexpr char16_t kCallLogWindowClass[] = u"MSClog";

// Whether the device has a cellular line (device.json "phone": true, or a
// line named "Cellular Line").
bool DeviceHasCellularLine(const Device& device);

// Creates the device programs' windows in `system` for `device`.
void OpenDeviceWindows(ui::WindowSystem& system, const Device& device);

}  // namespace host

// GetModuleFileName: the running edition's program file as the device
// settings name it (the settings' default when no device is current).

#include "platform/module.h"

#include "host/device/device.h"

namespace platform {

std::size_t GetModuleFileName(char16_t* buffer, std::size_t capacity) {
  if (capacity == 0) return 0;
  const host::DeviceSettings defaults;
  const host::DeviceSettings& settings = host::HasCurrentDevice() ? host::CurrentDevice().settings : defaults;
  const std::u16string& path = settings.ProgramFileOf(host::RunningProgram());
  const std::size_t length = path.size() < capacity - 1 ? path.size() : capacity - 1;
  for (std::size_t i = 0; i < length; ++i) buffer[i] = path[i];
  buffer[length] = 0;
  return length;
}

}  // namespace platform

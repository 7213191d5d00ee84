/*
 * Keeps the current device and the running program's name in function-local statics, built on
 * first use, which the setters replace and the getters hand out by reference.
 */
#include "host/device/device.h"

#include <cassert>

namespace host {

namespace {

std::optional<Device>& CurrentSlot() {
  static std::optional<Device> current;
  return current;
}

}  // namespace

const Device& CurrentDevice() {
  assert(CurrentSlot().has_value() && "no device is current");
  return *CurrentSlot();
}

bool HasCurrentDevice() { return CurrentSlot().has_value(); }

void SetCurrentDevice(Device device) { CurrentSlot() = std::move(device); }

void ClearCurrentDevice() { CurrentSlot().reset(); }

namespace {

std::string& RunningProgramSlot() {
  static std::string program;
  return program;
}

}  // namespace

void SetRunningProgram(std::string_view program) { RunningProgramSlot() = std::string(program); }

const std::string& RunningProgram() { return RunningProgramSlot(); }

// A moved-from optional still holds a value, so the body must assign the slot anew.
ScopedDevice::ScopedDevice(Device device) : previous_(std::move(CurrentSlot())) {
  CurrentSlot() = std::move(device);
}

// Guards must end in reverse order of creation.
ScopedDevice::~ScopedDevice() { CurrentSlot() = std::move(previous_); }

}  // namespace host

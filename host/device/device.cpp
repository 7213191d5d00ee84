#include "host/device/device.h"

#include <cassert>
#include <fstream>

#include "base/text.h"

namespace host {

namespace {

std::optional<Device>& CurrentSlot() {
  static std::optional<Device> current;
  return current;
}

bool ReadSettings(const nlohmann::json& json, DeviceSettings& settings, std::string& error) {
  if (!json.is_object()) {
    error = "device.json: not an object";
    return false;
  }
  if (auto screen = json.find("screen"); screen != json.end()) {
    if (!screen->is_object() || !screen->contains("width") || !screen->contains("height") ||
        !screen->at("width").is_number_integer() || !screen->at("height").is_number_integer()) {
      error = "device.json: \"screen\" needs integer \"width\" and \"height\"";
      return false;
    }
    settings.screenWidth = screen->at("width").get<int>();
    settings.screenHeight = screen->at("height").get<int>();
  }
  if (auto zone = json.find("timeZone"); zone != json.end()) {
    if (!zone->is_string()) {
      error = "device.json: \"timeZone\" is not a text";
      return false;
    }
    settings.timeZone = zone->get<std::string>();
  }
  if (auto program = json.find("programFile"); program != json.end()) {
    auto text = program->is_string() ? Utf8ToUtf16(program->get<std::string>()) : std::nullopt;
    if (!text) {
      error = "device.json: \"programFile\" is not a text";
      return false;
    }
    settings.programFile = *text;
  }
  return true;
}

}  // namespace

std::optional<Device> OpenDevice(const std::filesystem::path& dir, std::string& error) {
  std::ifstream in(dir / "device.json");
  if (!in) {
    error = "not a device (no readable device.json): " + dir.string();
    return std::nullopt;
  }
  Device device;
  device.root = dir;
  device.json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (device.json.is_discarded()) {
    error = "damaged device.json in " + dir.string();
    return std::nullopt;
  }
  if (!ReadSettings(device.json, device.settings, error)) return std::nullopt;
  return device;
}

const Device& CurrentDevice() {
  assert(CurrentSlot().has_value() && "no device is current");
  return *CurrentSlot();
}

bool HasCurrentDevice() { return CurrentSlot().has_value(); }

void SetCurrentDevice(Device device) { CurrentSlot() = std::move(device); }

void ClearCurrentDevice() { CurrentSlot().reset(); }

ScopedDevice::ScopedDevice(Device device) : previous_(std::move(CurrentSlot())) {
  CurrentSlot() = std::move(device);
}

ScopedDevice::~ScopedDevice() { CurrentSlot() = std::move(previous_); }

}  // namespace host

#pragma once
// The device the program runs on: a folder holding device.json (settings),
// fs/ (the device's file system) and store.db (its stores).

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

struct DeviceSettings {
  int screenWidth = 240;
  int screenHeight = 320;
  std::string timeZone = "UTC";  // an IANA zone name
  std::u16string programFile = u"\\Program Files\\Vorel Find\\finder.exe";
};

struct Device {
  std::filesystem::path root;  // the device folder
  DeviceSettings settings;
  nlohmann::json json;  // device.json as read, for the sections later parts read

  std::filesystem::path FileSystemRoot() const { return root / "fs"; }
  std::filesystem::path StorePath() const { return root / "store.db"; }
};

// Reads the device folder `dir`. Nothing, with `error` set, when it is not a
// device (no readable device.json, or settings of the wrong type).
std::optional<Device> OpenDevice(const std::filesystem::path& dir, std::string& error);

// The device the platform calls reach. Set once at start-up (or by a test's
// ScopedDevice); HasCurrentDevice() tells whether one is set.
const Device& CurrentDevice();
bool HasCurrentDevice();
void SetCurrentDevice(Device device);
void ClearCurrentDevice();

// Makes `device` current for the life of the guard, then puts back the one before.
class ScopedDevice {
 public:
  explicit ScopedDevice(Device device);
  ~ScopedDevice();
  ScopedDevice(const ScopedDevice&) = delete;
  ScopedDevice& operator=(const ScopedDevice&) = delete;

 private:
  std::optional<Device> previous_;
};

}  // namespace host

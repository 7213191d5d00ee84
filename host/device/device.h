#pragma once
// The device the program runs on: a folder holding device.json (settings),
// fs/ (the device's file system) and store.db (its stores). Reading a device
// folder is host/device_reader/device_reader.h.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// One telephony line of the device.
struct TelephonyLine {
  std::u16string name;
  std::string fail;  // the step of the phone test this line fails, or empty
};

// The settings of device.json, each with the value a missing key has.
struct DeviceSettings {
  int screenWidth = 240;
  int screenHeight = 320;
  std::string timeZone = "UTC";  // an IANA zone name
  std::u16string programFile = u"\\Program Files\\Vorel Find\\finder.exe";
  // "programFiles": the program file of each edition named there, by the
  // edition's program name; an edition not named uses programFile.
  std::map<std::string, std::u16string, std::less<>> programFiles;
  std::optional<std::vector<TelephonyLine>> lines;  // nothing: "lines" is absent
  bool phone = false;  // one "Cellular Line" when "lines" is absent
  bool pimAvailable = true;
  bool messagingAvailable = true;
  bool callLogAvailable = true;
  nlohmann::json programs;  // the "programs" table; null: the default programs

  // The program file of the edition called `program` ("finder", "finder-legacy").
  const std::u16string& ProgramFileOf(std::string_view program) const {
    const auto named = programFiles.find(program);
    return named == programFiles.end() ? programFile : named->second;
  }
};

// The names of the editions a device may give a program file of its own.
inline constexpr std::string_view kEditionPrograms[] = {"finder", "finder-legacy"};

// The program name of the running edition, which picks its program file;
// empty (programFile) until the program says.
void SetRunningProgram(std::string_view program);
const std::string& RunningProgram();

struct Device {
  std::filesystem::path root;  // the device folder
  DeviceSettings settings;

  std::filesystem::path FileSystemRoot() const { return root / "fs"; }
  std::filesystem::path StorePath() const { return root / "store.db"; }
};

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

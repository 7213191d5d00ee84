/*
 * Checks parsed JSON settings and stores them in a DeviceSettings. ReadDeviceSettings walks the
 * keys of the object and hands each to ReadDeviceSetting, which finds its reader in kSettings. A
 * reader stores its setting only after the whole value has passed. Settings stored before a later
 * key fails stay stored, so a caller should drop the struct when it gets false.
 */
#include "host/device_reader/device_settings.h"

#include <map>
#include <optional>

#include "base/text.h"
#include "host/device_reader/device_path.h"
#include "host/device_reader/json_checks.h"
#include "host/device/device_programs.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

using Json = nlohmann::json;
using Type = Json::value_t;

constexpr int kMaxScreenSide = 4096;

bool ReadScreen(const Json& value, DeviceSettings& settings, std::string& error) {
  if (!ExpectType(value, Type::object, "screen", error)) return false;
  if (!ExpectKnownKeys(value, {"width", "height"}, "screen", error)) return false;
  // Both sides are required, so {"width": 240} fails here on height.
  for (const char* side : {"width", "height"}) {
    const auto it = value.find(side);
    // The type test must come before get, which throws on a string. 240.0 is refused as a
    // floating-point number, and 0 and 4097 as out of range. An unsigned value too large for
    // int64_t turns negative and fails the lower bound.
    if (it == value.end() || !it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > kMaxScreenSide) {
      error = std::string("screen.") + side + ": needs a whole number of pixels from 1 to " +
              std::to_string(kMaxScreenSide);
      return false;
    }
  }
  settings.screenWidth = value.at("width").get<int>();
  settings.screenHeight = value.at("height").get<int>();
  return true;
}

bool ReadTimeZone(const Json& value, DeviceSettings& settings, std::string& error) {
  if (!ExpectType(value, Type::string, "timeZone", error)) return false;
  const auto zone = value.get<std::string>();
  if (!IsKnownZone(zone)) {
    error = "timeZone: unknown time zone \"" + zone + "\"";
    return false;
  }
  settings.timeZone = zone;
  return true;
}

std::optional<std::u16string> ReadProgramPath(const Json& value, const std::string& key, std::string& error) {
  if (!ExpectType(value, Type::string, key, error)) return std::nullopt;
  const auto path = value.get<std::string>();
  const auto text = Utf8ToUtf16(path);
  // The host path from FixtureDevicePath serves only as a test that the path stays inside the
  // device; what is returned is the device path itself in UTF-16.
  if (!text || !FixtureDevicePath(path)) {
    error = key + ": not a device path inside the device: " + path;
    return std::nullopt;
  }
  return text;
}

bool ReadProgramFile(const Json& value, DeviceSettings& settings, std::string& error) {
  auto path = ReadProgramPath(value, "programFile", error);
  if (!path) return false;
  settings.programFile = std::move(*path);
  return true;
}

// The comparison is exact, so "Finder" is refused. A new entry in kEditionPrograms is accepted
// here at once, but the message in ReadProgramFiles spells the names out by hand.
bool IsEditionProgram(const std::string& name) {
  for (const auto program : kEditionPrograms)
    if (name == program) return true;
  return false;
}

// {"finder": PATH, "finder-legacy": PATH}, either or both.
bool ReadProgramFiles(const Json& value, DeviceSettings& settings, std::string& error) {
  if (!ExpectType(value, Type::object, "programFiles", error)) return false;
  // Collected apart from the settings, so a bad second path does not leave the first one stored.
  // An empty object is valid and leaves every edition on programFile.
  std::map<std::string, std::u16string, std::less<>> files;
  for (const auto& [name, path] : value.items()) {
    if (!IsEditionProgram(name)) {
      error = "programFiles: unknown program \"" + name + "\" (known: finder, finder-legacy)";
      return false;
    }
    auto text = ReadProgramPath(path, "programFiles." + name, error);
    if (!text) return false;
    files[name] = std::move(*text);
  }
  settings.programFiles = std::move(files);
  return true;
}

// The same steps are listed in the error message of ReadLine; change both together.
bool IsKnownFailStep(const std::string& step) {
  for (const char* known : {"apiVersion", "extVersion", "devCaps", "open", "generalInfo"})
    if (step == known) return true;
  return false;
}

// Both keys are optional, so {} is a valid line with an empty name that fails no step.
bool ReadLine(const Json& line, const std::string& where, TelephonyLine& read, std::string& error) {
  if (!ExpectType(line, Type::object, where, error)) return false;
  if (!ExpectKnownKeys(line, {"name", "fail"}, where, error)) return false;
  if (const auto name = line.find("name"); name != line.end()) {
    if (!ExpectType(*name, Type::string, where + ".name", error)) return false;
    read.name = Utf8ToUtf16(name->get<std::string>()).value_or(u"");
  }
  if (const auto fail = line.find("fail"); fail != line.end()) {
    if (!ExpectType(*fail, Type::string, where + ".fail", error)) return false;
    read.fail = fail->get<std::string>();
    // An explicit "" is refused because it is no known step; a line that fails nothing leaves the
    // key out.
    if (!IsKnownFailStep(read.fail)) {
      error = where + ".fail: unknown step \"" + read.fail + "\" (apiVersion, extVersion, devCaps, open, generalInfo)";
      return false;
    }
  }
  return true;
}

bool ReadLines(const Json& value, DeviceSettings& settings, std::string& error) {
  if (!ExpectType(value, Type::array, "lines", error)) return false;
  std::vector<TelephonyLine> lines(value.size());
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!ReadLine(value[i], "lines[" + std::to_string(i) + "]", lines[i], error)) return false;
  // An empty array is stored as a present but empty list, which differs from an absent "lines":
  // only the absent one lets `phone` supply a line.
  settings.lines = std::move(lines);
  return true;
}

bool ReadPhone(const Json& value, DeviceSettings& settings, std::string& error) {
  if (!ExpectType(value, Type::boolean, "phone", error)) return false;
  settings.phone = value.get<bool>();
  return true;
}

// `key` goes into the messages only; the caller picks the matching flag through `available`.
bool ReadAvailability(const Json& value, const char* key, bool& available, std::string& error) {
  if (!ExpectType(value, Type::string, key, error)) return false;
  const auto state = value.get<std::string>();
  if (state != "available" && state != "unavailable") {
    error = std::string(key) + ": expected \"available\" or \"unavailable\", found \"" + state + "\"";
    return false;
  }
  available = state == "available";
  return true;
}

bool ReadPim(const Json& value, DeviceSettings& settings, std::string& error) {
  return ReadAvailability(value, "pim", settings.pimAvailable, error);
}

bool ReadMessaging(const Json& value, DeviceSettings& settings, std::string& error) {
  return ReadAvailability(value, "messaging", settings.messagingAvailable, error);
}

bool ReadCallLog(const Json& value, DeviceSettings& settings, std::string& error) {
  return ReadAvailability(value, "callLog", settings.callLogAvailable, error);
}

bool ReadPrograms(const Json& value, DeviceSettings& settings, std::string& error) {
  // A null value is refused here, so null in settings.programs keeps meaning that the key was
  // absent. An empty object passes and gives a device with no programs, not the default ones.
  if (!ValidDevicePrograms(value, error)) return false;
  settings.programs = value;
  return true;
}

using SettingReader = bool (*)(const Json& value, DeviceSettings& settings, std::string& error);

struct Setting {
  std::string_view key;
  SettingReader read;
};

// A new setting needs a reader and a row here; without the row its key is reported as unknown. The
// order of rows has no effect, as lookup is by key.
constexpr Setting kSettings[] = {
    {"screen", ReadScreen},   {"timeZone", ReadTimeZone},   {"programFile", ReadProgramFile},
    {"programFiles", ReadProgramFiles},
    {"lines", ReadLines},     {"phone", ReadPhone},         {"pim", ReadPim},
    {"messaging", ReadMessaging}, {"callLog", ReadCallLog}, {"programs", ReadPrograms},
};

}  // namespace

bool ReadDeviceSetting(std::string_view key, const Json& value, DeviceSettings& settings, std::string& error) {
  for (const auto& setting : kSettings)
    if (setting.key == key) return setting.read(value, settings, error);
  error = "unknown key \"" + std::string(key) + "\"";
  return false;
}

bool ReadDeviceSettings(const Json& object, DeviceSettings& settings, std::string& error) {
  // Without this test an empty array would pass as valid settings, since items() would yield
  // nothing to check.
  if (!object.is_object()) {
    error = "expected an object, found " + std::string(object.type_name());
    return false;
  }
  // nlohmann::json keeps object keys sorted, not in file order, so when both "screen" and "phone"
  // are wrong the error names "phone".
  for (const auto& [key, value] : object.items())
    if (!ReadDeviceSetting(key, value, settings, error)) return false;
  return true;
}

}  // namespace host

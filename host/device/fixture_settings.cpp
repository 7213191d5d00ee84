/*
 * Checks the screen, time zone and program file of a fixture and stores each one twice: as a typed
 * value in Parsed() and as JSON in Settings(). The checks come before the first store, so a
 * refused value changes neither and leaves its reason in error.
 */
#include "core/text.h"
#include "host/device/fixture_sections.h"
#include "host/time/civil_time.h"

namespace host {

bool WriteScreenSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::object, "screen", error)) return false;
  if (!ExpectKnownKeys(value, {"width", "height"}, "screen", error)) return false;
  // A missing side fails here too, which is why the at() calls below find both keys. Both 1 and
  // 4096 are accepted; 0 and 4097 are not.
  for (const char* side : {"width", "height"}) {
    auto it = value.find(side);
    if (it == value.end() || !it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 4096) {
      error = std::string("screen.") + side + ": needs a whole number of pixels from 1 to 4096";
      return false;
    }
  }
  context.Parsed().screenWidth = value.at("width").get<int>();
  context.Parsed().screenHeight = value.at("height").get<int>();
  context.Settings()["screen"] = value;
  return true;
}

bool WriteTimeZoneSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::string, "timeZone", error)) return false;
  const auto zone = value.get<std::string>();
  if (!IsKnownZone(zone)) {
    error = "timeZone: unknown time zone \"" + zone + "\"";
    return false;
  }
  context.Parsed().timeZone = zone;
  context.Settings()["timeZone"] = zone;
  return true;
}

bool WriteProgramFileSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::string, "programFile", error)) return false;
  const auto path = value.get<std::string>();
  if (!FixtureDevicePath(path)) {
    error = "programFile: not a device path inside the device: " + path;
    return false;
  }
  // The parsed setting holds the path as UTF-16, the JSON setting keeps the fixture's UTF-8 text.
  context.Parsed().programFile = *Utf8ToUtf16(path);
  context.Settings()["programFile"] = path;
  return true;
}

}  // namespace host

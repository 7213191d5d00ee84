#pragma once
// The one reader of device settings, for device.json and for the settings
// sections of fixtures alike. Each key has its reader; a wrong type, a value
// out of range or an unknown key is refused with a message naming the key
// ("screen.width: needs a whole number of pixels from 1 to 4096").
//
//   screen       {"width": W, "height": H}, 1 to 4096 pixels each
//   timeZone     an IANA zone name the time-zone database knows
//   programFile  a device path inside the device ("\Program Files\...")
//   programFiles {"finder": DEVICE PATH, "finder-legacy": DEVICE PATH}, either or both
//   lines        [{"name": TEXT, "fail": STEP}, ...]
//   phone        true or false
//   pim, messaging, callLog   "available" or "unavailable"
//   programs     {DEVICE PATH: [HOST COMMAND WORD, ...], ...}

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/device/device.h"

namespace host {

// Reads `value` as the setting `key` into `settings`. False, with `error`,
// when `key` is no setting or `value` is not a valid value of it.
bool ReadDeviceSetting(std::string_view key, const nlohmann::json& value, DeviceSettings& settings,
                       std::string& error);

// Reads a whole settings object (device.json): every key must be a setting.
bool ReadDeviceSettings(const nlohmann::json& object, DeviceSettings& settings, std::string& error);

}  // namespace host

// Telephony lines of a fixture, copied into device.json:
//   "lines": [{"name": "Cellular Line"}, {"name": "Modem", "fail": "open"}]
//   "phone": true    (shorthand for one "Cellular Line"; false for none)

#include "host/device/fixture_sections.h"

namespace host {

namespace {

// Matches exactly, including case: "devCaps" is known, "devcaps" is not. WriteLinesSetting spells
// out the same names in its error text, so a new step has to be added in both places.
bool IsKnownFailStep(const std::string& step) {
  for (const char* known : {"apiVersion", "extVersion", "devCaps", "open", "generalInfo"})
    if (step == known) return true;
  return false;
}

}  // namespace

// Stores the array only after the last line has passed, so one bad entry keeps all of them out. An
// empty array is accepted, and so is a line without a name or a fail step.
bool WriteLinesSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::array, "lines", error)) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto& line = value[i];
    // The index counts from 0: a wrong step in the second line is reported under "lines[1].fail".
    const std::string where = "lines[" + std::to_string(i) + "]";
    if (!ExpectType(line, nlohmann::json::value_t::object, where, error)) return false;
    if (!ExpectKnownKeys(line, {"name", "fail"}, where, error)) return false;
    if (auto name = line.find("name"); name != line.end() && !ExpectType(*name, nlohmann::json::value_t::string, where + ".name", error))
      return false;
    if (auto fail = line.find("fail"); fail != line.end()) {
      if (!ExpectType(*fail, nlohmann::json::value_t::string, where + ".fail", error)) return false;
      if (!IsKnownFailStep(fail->get<std::string>())) {
        error = where + ".fail: unknown step \"" + fail->get<std::string>() +
                "\" (apiVersion, extVersion, devCaps, open, generalInfo)";
        return false;
      }
    }
  }
  context.Settings()["lines"] = value;
  return true;
}

// Stores the boolean as it is; the shorthand is not turned into a "lines" entry here.
bool WritePhoneSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::boolean, "phone", error)) return false;
  context.Settings()["phone"] = value;
  return true;
}

}  // namespace host

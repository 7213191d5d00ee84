// The device's programs, copied into device.json:
//   "programs": {"\\windows\\fexplore.exe": ["xdg-open"]}
// Each device path of a program file names the host command that opens the
// file the program is started on. A fixture without the key gets the file
// explorer and the browser, both with xdg-open.

#include "host/device/fixture_sections.h"
#include "host/programs/device_programs.h"

namespace host {

bool WriteProgramsSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ValidDevicePrograms(value, error)) return false;
  context.Settings()["programs"] = value;
  return true;
}

}  // namespace host

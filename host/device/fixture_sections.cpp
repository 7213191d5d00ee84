#include "host/device/fixture_sections.h"

namespace host {

std::span<const FixtureSection> FixtureSections() {
  static const FixtureSection sections[] = {
      {"screen", WriteScreenSetting},
      {"timeZone", WriteTimeZoneSetting},
      {"programFile", WriteProgramFileSetting},
      {"lines", WriteLinesSetting},
      {"phone", WritePhoneSetting},
  };
  return sections;
}

std::span<const StoreSchemaWriter> StoreSchemas() {
  static const StoreSchemaWriter schemas[] = {nullptr};
  return std::span(schemas, 0);
}

}  // namespace host

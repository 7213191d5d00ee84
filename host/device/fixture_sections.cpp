#include "host/device/fixture_sections.h"

#include "host/store/pim/pim_schema.h"

namespace host {

std::span<const FixtureSection> FixtureSections() {
  static const FixtureSection sections[] = {
      {"screen", WriteScreenSetting},
      {"timeZone", WriteTimeZoneSetting},
      {"programFile", WriteProgramFileSetting},
      {"lines", WriteLinesSetting},
      {"phone", WritePhoneSetting},
      {"pim", WritePimSetting},
      {"contacts", WriteContactsSection},
      {"appointments", WriteAppointmentsSection},
      {"tasks", WriteTasksSection},
  };
  return sections;
}

std::span<const StoreSchemaWriter> StoreSchemas() {
  static const StoreSchemaWriter schemas[] = {WritePimStoreSchema};
  return schemas;
}

}  // namespace host

/*
 * Holds two static tables, one pairing fixture keys with their writers and one listing the
 * functions that create the store.db tables. Callers get spans over them, so adding a section
 * means adding a row here.
 */
#include "host/device/fixture_sections.h"

#include "host/store/messages/message_schema.h"
#include "host/store/pim/pim_schema.h"

namespace host {

std::span<const FixtureSection> FixtureSections() {
  // Static because the returned span only points at the rows and would dangle over a local array.
  static const FixtureSection sections[] = {
      {"screen", WriteScreenSetting},
      {"timeZone", WriteTimeZoneSetting},
      {"programFile", WriteProgramFileSetting},
      {"lines", WriteLinesSetting},
      {"phone", WritePhoneSetting},
      {"files", WriteFilesSection},
      {"pim", WritePimSetting},
      {"contacts", WriteContactsSection},
      {"appointments", WriteAppointmentsSection},
      {"tasks", WriteTasksSection},
      {"messaging", WriteMessagingSetting},
      {"stores", WriteStoresSection},
      {"callLog", WriteCallLogSetting},
      {"calls", WriteCallsSection},
      {"programs", WriteProgramsSection},
  };
  return sections;
}

std::span<const StoreSchemaWriter> StoreSchemas() {
  static const StoreSchemaWriter schemas[] = {WritePimStoreSchema, WriteMessageStoreSchema};
  return schemas;
}

}  // namespace host

#pragma once
// The sections a fixture may hold, each with its writer.

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/device/fixture.h"

namespace host {

using FixtureSectionWriter = bool (*)(const nlohmann::json& value, FixtureContext& context,
                                      std::string& error);

struct FixtureSection {
  std::string_view key;
  FixtureSectionWriter write;
};

// In the order they are written; settings come first.
std::span<const FixtureSection> FixtureSections();

// Creates the tables of one store in store.db; every device gets all of them.
using StoreSchemaWriter = bool (*)(Database& store, std::string& error);
std::span<const StoreSchemaWriter> StoreSchemas();

// Settings (fixture_settings.cpp).
bool WriteScreenSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteTimeZoneSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteProgramFileSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);

// Telephony lines (fixture_telephony.cpp).
bool WriteLinesSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WritePhoneSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);

// Files, folders, links and FIFOs of the device's file system (fixture_files.cpp).
bool WriteFilesSection(const nlohmann::json& value, FixtureContext& context, std::string& error);

// Personal-information items and the store's availability (fixture_pim.cpp).
bool WriteContactsSection(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteAppointmentsSection(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteTasksSection(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WritePimSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);

// Message stores, the call log and their availability (fixture_messages.cpp).
bool WriteMessagingSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteStoresSection(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteCallLogSetting(const nlohmann::json& value, FixtureContext& context, std::string& error);
bool WriteCallsSection(const nlohmann::json& value, FixtureContext& context, std::string& error);

// The device's programs and their host commands (fixture_programs.cpp).
bool WriteProgramsSection(const nlohmann::json& value, FixtureContext& context, std::string& error);

}  // namespace host

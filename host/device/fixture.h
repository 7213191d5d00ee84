#pragma once
// Making a device folder from a JSON fixture (tools/finder-device create).
//
// A fixture is one JSON object; each top-level key is a section with a writer
// of its own (host/device/fixture_sections.cpp lists them). The device is
// built in a staging folder beside the target and moved into place only when
// every section was written, so a bad fixture leaves nothing behind.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "platform/time.h"

namespace host {

// What a section writer works on.
class FixtureContext {
 public:
  explicit FixtureContext(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path FileSystemRoot() const { return root_ / "fs"; }

  // device.json as it will be written.
  nlohmann::json& Settings() { return settings_; }
  // The settings parsed so far (the zone for local times is set before any
  // other section runs).
  DeviceSettings& Parsed() { return parsed_; }

  // store.db, created on first use; nothing (with `error`) when it cannot be.
  Database* Store(std::string& error);

  // A device-local time given by a fixture ("YYYY-MM-DDTHH:MM[:SS]", or a
  // UTC time ending in "Z") as a UTC file time. Nothing when malformed.
  std::optional<FileTime> LocalTimeToUtc(const std::string& text, bool allowDateOnly = false) const;

 private:
  std::filesystem::path root_;
  nlohmann::json settings_ = nlohmann::json::object();
  DeviceSettings parsed_;
  std::optional<Database> store_;
};

// Writes the device described by `fixture` to `dir` (which must not exist or
// be empty). False, with `error` naming the offending key, when the fixture is
// bad or the device cannot be written; `dir` is then left as it was.
bool CreateDeviceFromFixture(const nlohmann::json& fixture, const std::filesystem::path& dir,
                             std::string& error);

// Helpers for section writers: each returns false with a message naming `key`.
bool ExpectType(const nlohmann::json& value, nlohmann::json::value_t type, const std::string& key,
                std::string& error);
bool ExpectKnownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where, std::string& error);

// Strict standard base64 (with padding, no blanks) as raw bytes; false when
// `text` is not such base64.
bool DecodeBase64(const std::string& text, std::string& bytes);

// A fixture's device path ("\a\b") as a relative host path below fs/, or
// nothing when it is not a device path or leads outside the device.
std::optional<std::filesystem::path> FixtureDevicePath(const std::string& devicePath);

}  // namespace host

/*
 * Builds a device folder from a JSON fixture. The data goes to a staging folder first:
 * WriteSections checks the top-level keys, prepares store.db, runs the section writers and then
 * writes the settings they gathered as device.json. The writers share one FixtureContext, through
 * which they reach the store, the settings and the time zone. Only a complete staging folder is
 * renamed to the target; a failed one is deleted.
 */
#include "host/device/fixture.h"

#include <sodium.h>

#include <fstream>
#include <set>
#include <system_error>
#include <unistd.h>

#include "host/device/fixture_sections.h"
#include "host/time/civil_time.h"

namespace host {

namespace fs = std::filesystem;

// Later calls return the same open database, and the pointer is good only while the context lives.
Database* FixtureContext::Store(std::string& error) {
  if (!store_) {
    store_ = Database::Open(root_ / "store.db", OpenMode::ReadWrite);
    if (!store_) {
      error = "cannot create store.db";
      return nullptr;
    }
  }
  return &*store_;
}

std::optional<FileTime> FixtureContext::LocalTimeToUtc(const std::string& text, bool allowDateOnly) const {
  bool utc = false;
  auto civil = ParseIsoTime(text, allowDateOnly, &utc);
  if (!civil) return std::nullopt;
  // The wall time is first counted as if it were UTC, then the zone's offset is taken off: 12:00
  // in a zone two hours ahead becomes 10:00 UTC. Where no offset is found, 0 is used and the time
  // stands as UTC.
  const int64_t wallMs = CivilToUnixSeconds(*civil) * 1000;
  if (utc) return UnixMillisecondsToFileTime(wallMs);
  auto offset = ZoneOffsetAtLocal(parsed_.timeZone, wallMs);
  return UnixMillisecondsToFileTime(wallMs - offset.value_or(0));
}

bool DecodeBase64(const std::string& text, std::string& bytes) {
  if (sodium_init() < 0) return false;
  // Four characters give at most three bytes, and three more leave room for a short tail: "QUJD"
  // gets a buffer of 6 and is cut to its real length of 3 below. With no end pointer passed,
  // libsodium fails on characters left over after the base64.
  bytes.resize(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(length);
  return true;
}

bool ExpectType(const nlohmann::json& value, nlohmann::json::value_t type, const std::string& key,
                std::string& error) {
  if (value.type() == type) return true;
  // The JSON parser stores a whole number such as 5 as unsigned, which the exact comparison above
  // would refuse where an integer is expected.
  if (type == nlohmann::json::value_t::number_integer && value.is_number_unsigned()) return true;
  nlohmann::json expected(type);
  error = key + ": expected " + std::string(expected.type_name()) + ", found " + value.type_name();
  return false;
}

bool ExpectKnownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where, std::string& error) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (auto k : known) found = found || k == key;
    if (!found) {
      error = where + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

std::optional<fs::path> FixtureDevicePath(const std::string& devicePath) {
  if (devicePath.empty() || devicePath[0] != '\\') return std::nullopt;
  fs::path relative;
  std::size_t start = 1;
  // The loop also runs when `start` equals the size, so a trailing backslash yields an empty
  // component and is refused: "\a\" gives "a", then "". A lone "\" fails the same way, while
  // "\a\b" gives a/b.
  while (start <= devicePath.size()) {
    std::size_t end = devicePath.find('\\', start);
    if (end == std::string::npos) end = devicePath.size();
    const std::string component = devicePath.substr(start, end - start);
    if (component.empty() || component == "." || component == ".." ||
        component.find_first_of(std::string("/\0", 2)) != std::string::npos)
      return std::nullopt;
    relative /= component;
    start = end + 1;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

namespace {

// The folder the device's messaging keeps attachment files in, made as its
// messaging application makes it: on a device with message stores, unless
// its messaging is unavailable.
constexpr const char* kAttachmentFolder[] = {"Program Files", "Connections", "Mail Attachments"};

bool MakeAttachmentFolder(const nlohmann::json& fixture, FixtureContext& context, std::string& error) {
  // Needs the settings as the sections left them, so it runs after them; a fixture without
  // "messaging" counts as available.
  if (!fixture.contains("stores") || context.Settings().value("messaging", "available") == "unavailable") return true;
  fs::path folder = context.FileSystemRoot();
  for (const char* component : kAttachmentFolder) folder /= component;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the attachment folder: " + ec.message();
    return false;
  }
  return true;
}

const FixtureSection* FindSection(const std::string& key) {
  for (const auto& section : FixtureSections())
    if (section.key == key) return &section;
  return nullptr;
}

bool WriteSections(const nlohmann::json& fixture, FixtureContext& context, std::string& error) {
  if (!fixture.is_object()) {
    error = "fixture: expected an object";
    return false;
  }
  // Every key is checked before anything is written, because the loop over the sections further
  // down looks up known keys only and would pass over a misspelt one.
  for (const auto& [key, value] : fixture.items()) {
    if (!FindSection(key)) {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  std::error_code ec;
  fs::create_directories(context.FileSystemRoot(), ec);
  if (ec) {
    error = "cannot create the device's fs folder: " + ec.message();
    return false;
  }
  Database* store = context.Store(error);
  if (!store) return false;
  for (auto schema : StoreSchemas())
    if (!schema(*store, error)) return false;
  // The order of the table decides, not that of the fixture, so a section can rely on what an
  // earlier one left in the context.
  for (const auto& section : FixtureSections()) {
    auto it = fixture.find(section.key);
    if (it != fixture.end() && !section.write(*it, context, error)) return false;
  }
  if (!MakeAttachmentFolder(fixture, context, error)) return false;
  std::ofstream out(context.Root() / "device.json");
  out << context.Settings().dump(2) << '\n';
  if (!out.flush()) {
    error = "cannot write device.json";
    return false;
  }
  return true;
}

bool TargetIsFree(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  if (fs::is_directory(dir, ec) && fs::is_empty(dir, ec)) return true;
  error = "target already exists and is not an empty folder: " + dir.string();
  return false;
}

}  // namespace

bool CreateDeviceFromFixture(const nlohmann::json& fixture, const fs::path& dir, std::string& error) {
  if (!TargetIsFree(dir, error)) return false;
  // Made absolute so that even a bare name like "dev" has a parent folder. Staging sits beside the
  // target, so the final rename stays within one folder: /d/dev in process 42 is built in
  // /d/.dev.partial-42.
  const fs::path target = fs::absolute(dir);
  const fs::path staging = target.parent_path() /
                           ("." + target.filename().string() + ".partial-" + std::to_string(getpid()));
  std::error_code ec;
  // Clears what an earlier process with the same id may have left, since create_directories
  // returns false for a folder that already exists.
  fs::remove_all(staging, ec);
  if (!fs::create_directories(staging, ec)) {
    error = "cannot create " + staging.string() + ": " + ec.message();
    return false;
  }
  bool written;
  {
    FixtureContext context(staging);
    written = WriteSections(fixture, context, error);
  }  // store.db is closed here, before the move
  if (written) {
    // Removes an empty folder only. If files have appeared in the target since the first check,
    // this fails, the rename then fails too, and its error is the one reported.
    fs::remove(target, ec);  // an empty target folder
    fs::rename(staging, target, ec);
    if (ec) {
      error = "cannot move the device into place: " + ec.message();
      written = false;
    }
  }
  if (!written) fs::remove_all(staging, ec);
  return written;
}

}  // namespace host

/*
 * Writes each result row as one line of JSON. AddResultRow puts in the kind and the two display
 * texts, then uses the row's position to ask the kind's result table for its typed fields. The
 * table calls back into JsonRowFields, which converts each value and adds it as a member. A device
 * must be current by then, since times are given in its zone.
 */
#include "launcher/json_row_printer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "host/device/device.h"
#include "host/fs/host_path.h"
#include "host/time/civil_time.h"
#include "search/run/item_kinds.h"

namespace {

using Json = nlohmann::ordered_json;

// "YYYY-MM-DDTHH:MM:SS+HH:MM" in the device's time zone.
std::string DeviceTime(int64_t utcMs) {
  // A zone offset that cannot be found counts as 0, so the time is printed as UTC with "+00:00".
  const int64_t offsetMs = host::ZoneOffsetAtUtc(host::CurrentDevice().settings.timeZone, utcMs).value_or(0);
  // Division rounds towards zero, so times before 1970 need one second less: -1500 ms gives -1,
  // and the correction makes it -2, the second that contains it.
  const int64_t localSeconds = (utcMs + offsetMs) / 1000 - ((utcMs + offsetMs) % 1000 < 0 ? 1 : 0);
  const host::CivilTime local = host::UnixSecondsToCivil(localSeconds);
  const int64_t offsetMinutes = offsetMs / 60000;
  // The sign is printed on its own, so the parts must be positive: -210 minutes becomes "-03:30".
  const int64_t absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.year, local.month, local.day,
                local.hour, local.minute, local.second, offsetMinutes < 0 ? '-' : '+',
                static_cast<int>(absMinutes / 60), static_cast<int>(absMinutes % 60));
  return text;
}

std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// A file row: its device path, the host file, and what the host says of it.
void AddFileFields(Json& row, std::u16string_view devicePath) {
  // Set before any lookup, so the row keeps its device path even when no host file is found.
  row["devicePath"] = Utf16ToUtf8(devicePath);
  const auto hostPath = host::DevicePathToHost(devicePath);
  if (!hostPath) return;
  row["hostPath"] = std::filesystem::absolute(*hostPath).string();
  std::error_code ec;
  // Links are not followed: a symbolic link keeps its paths but gets no size or modified time.
  const auto status = std::filesystem::symlink_status(*hostPath, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return;
  const auto size = std::filesystem::file_size(*hostPath, ec);
  if (!ec) row["size"] = size;
  const auto modified = std::filesystem::last_write_time(*hostPath, ec);
  if (ec) return;
  const auto sinceEpoch = std::chrono::file_clock::to_sys(modified).time_since_epoch();
  row["modified"] = DeviceTime(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

// The typed fields of a row, written as JSON members in the order given.
class JsonRowFields : public RowFieldSink {
 public:
  explicit JsonRowFields(Json& row) : row_(row) {}

  void DevicePath(std::u16string_view devicePath) override { AddFileFields(row_, devicePath); }
  void Number(std::string_view name, int64_t value) override { row_[std::string(name)] = value; }
  void Text(std::string_view name, std::u16string_view text) override {
    row_[std::string(name)] = Utf16ToUtf8(text);
  }
  void Bytes(std::string_view name, std::span<const uint8_t> bytes) override { row_[std::string(name)] = Hex(bytes); }
  void Time(std::string_view name, const FileTime& utc) override {
    row_[std::string(name)] = DeviceTime(host::FileTimeToUnixMilliseconds(utc));
  }

 private:
  Json& row_;
};

// The fields of the row at `i` of the table of `kind`; none for All Items.
void AddOwnFields(Json& row, ItemKind kind, int i) {
  const ItemKindRow* kindRow = ItemKindRowOf(kind);
  // The position is used as a zero-based index into the table; one past its end adds no fields.
  if (kindRow == nullptr || kindRow->own.fields == nullptr || i >= kindRow->own.count()) return;
  JsonRowFields fields(row);
  kindRow->own.fields(i, fields);
}

}  // namespace

void JsonRowPrinter::AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) {
  Json row;
  row["kind"] = Utf16ToUtf8(ItemKindName(kind_));
  row["subject"] = Utf16ToUtf8(subjectText);
  row["attribute"] = Utf16ToUtf8(attributeText);
  AddOwnFields(row, kind_, position);
  // Texts cut inside a character would not be valid UTF-8: they are replaced.
  const std::string line = row.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  // The newline is already in the text, and dump escapes line breaks inside strings, so one row
  // stays one line.
  std::fwrite(line.data(), 1, line.size(), out_);
}

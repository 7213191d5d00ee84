#include "launcher/json_row_printer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <sodium.h>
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

std::string Base64(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

// A host path is bytes: one that is not UTF-8 is also given as its bytes in
// base64, so that a reader gets it back as it is.
void AddHostPath(Json& row, const std::string& path) {
  row["hostPath"] = path;
  if (!Utf8ToUtf16(path)) row["hostPathBase64"] = Base64(path);
}

// A file row: its device path, the host file, and what the host says of it.
void AddFileFields(Json& row, std::u16string_view devicePath) {
  row["devicePath"] = Utf16ToUtf8(devicePath);
  const auto hostPath = host::DevicePathToHost(devicePath);
  if (!hostPath) return;
  AddHostPath(row, std::filesystem::absolute(*hostPath).string());
  std::error_code ec;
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
// The position of a PIM item and the entry id of a message are kept, so
// that the item's times can be read back after them.
class JsonRowFields : public RowFieldSink {
 public:
  explicit JsonRowFields(Json& row) : row_(row) {}

  void DevicePath(std::u16string_view devicePath) override { AddFileFields(row_, devicePath); }
  void Number(std::string_view name, int64_t value) override {
    row_[std::string(name)] = value;
    if (name == "position") position_ = static_cast<int32_t>(value);
  }
  void Text(std::string_view name, std::u16string_view text) override { row_[std::string(name)] = Utf16ToUtf8(text); }
  void Bytes(std::string_view name, std::span<const uint8_t> bytes) override {
    row_[std::string(name)] = Hex(bytes);
    if (name == "entryId") entryId_.assign(bytes.begin(), bytes.end());
  }
  void Time(std::string_view name, const FileTime& utc) override {
    row_[std::string(name)] = DeviceTime(host::FileTimeToUnixMilliseconds(utc));
  }

  void AddItemTimes(const KindTable& table, ItemTimes& times) {
    if (table.opening == EntryOpening::PimItem && position_ > 0) times.AddPimTimes(table.pimFolder, position_, *this);
    if (!entryId_.empty()) times.AddDelivered(entryId_, *this);
  }

 private:
  Json& row_;
  int32_t position_ = 0;
  std::vector<uint8_t> entryId_;
};

// The fields of the row at `i` of the table of `kind`, then its times; none
// for All Items.
void AddOwnFields(Json& row, ItemKind kind, const ResultTables& tables, int i, ItemTimes& times) {
  const ItemKindRow* kindRow = ItemKindRowOf(kind);
  if (kindRow == nullptr || kindRow->own.fields == nullptr || i >= kindRow->own.count(tables)) return;
  JsonRowFields fields(row);
  kindRow->own.fields(tables, i, fields);
  fields.AddItemTimes(kindRow->own, times);
}

// JSON needs only C0 escaped; DEL and C1 are escaped too, so that a row
// shown on a terminal cannot drive it. Both appear in a dump only inside
// strings, where \u007f and \u0080 to \u009f mean the same characters.
std::string WithoutRawControls(const std::string& dumped) {
  std::string out;
  out.reserve(dumped.size());
  char escape[8];
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const auto byte = static_cast<unsigned char>(dumped[i]);
    const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0;
    if (byte == 0x7f) {
      out += "\\u007f";
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
      std::snprintf(escape, sizeof escape, "\\u%04x", next);
      out += escape;
      ++i;
    } else {
      out += dumped[i];
    }
  }
  return out;
}

}  // namespace

void JsonRowPrinter::AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) {
  Json row;
  row["kind"] = Utf16ToUtf8(ItemKindName(kind_));
  row["subject"] = Utf16ToUtf8(subjectText);
  row["attribute"] = Utf16ToUtf8(attributeText);
  AddOwnFields(row, kind_, tables_, position, times_);
  // Texts cut inside a character would not be valid UTF-8: they are replaced.
  const std::string line = WithoutRawControls(row.dump(-1, ' ', false, Json::error_handler_t::replace)) + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
}

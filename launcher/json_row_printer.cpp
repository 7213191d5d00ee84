#include "launcher/json_row_printer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "search/run/result_tables.h"
#include "search/run/type_list.h"
#include "host/device/device.h"
#include "host/fs/host_path.h"
#include "host/time/civil_time.h"
#include "platform/call_log.h"

#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"

namespace {

using Json = nlohmann::ordered_json;

std::string KindText(ItemKind kind) {
  for (const auto& entry : TypeListWithPhone())
    if (entry.kind == kind) return Utf16ToUtf8(entry.text);
  return {};
}

// "YYYY-MM-DDTHH:MM:SS+HH:MM" in the device's time zone.
std::string DeviceTime(int64_t utcMs) {
  const int64_t offsetMs = host::ZoneOffsetAtUtc(host::CurrentDevice().settings.timeZone, utcMs).value_or(0);
  const int64_t localSeconds = (utcMs + offsetMs) / 1000 - ((utcMs + offsetMs) % 1000 < 0 ? 1 : 0);
  const host::CivilTime local = host::UnixSecondsToCivil(localSeconds);
  const int64_t offsetMinutes = offsetMs / 60000;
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
  row["devicePath"] = Utf16ToUtf8(devicePath);
  const auto hostPath = host::DevicePathToHost(devicePath);
  if (!hostPath) return;
  row["hostPath"] = std::filesystem::absolute(*hostPath).string();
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

const char* DirectionName(int32_t direction) {
  switch (direction) {
    case platform::IOM_MISSED:
      return "missed";
    case platform::IOM_INCOMING:
      return "incoming";
    case platform::IOM_OUTGOING:
      return "outgoing";
  }
  return "unknown";
}

void AddCallFields(Json& row, const CallResult& call) {
  const int64_t startMs = host::FileTimeToUnixMilliseconds(call.start);
  const int64_t endMs = host::FileTimeToUnixMilliseconds(call.end);
  row["number"] = Utf16ToUtf8(call.number.View());
  row["name"] = Utf16ToUtf8(call.name.View());
  row["direction"] = DirectionName(call.direction);
  row["start"] = DeviceTime(startMs);
  row["end"] = DeviceTime(endMs);
  row["durationSeconds"] = (endMs - startMs) / 1000;
}

// The fields of the row at `i` of the table `kind` lists.
void AddOwnFields(Json& row, ItemKind kind, int i) {
  switch (kind) {
    case ItemKind::FileName:
      if (i < fileResults.count) AddFileFields(row, fileResults.entries[i].path.View());
      break;
    case ItemKind::Help:
      if (i < helpResults.count) AddFileFields(row, helpResults.entries[i].path.View());
      break;
    case ItemKind::Note:
      if (i < noteResults.count) AddFileFields(row, noteResults.entries[i].path.View());
      break;
    case ItemKind::Contact:
      if (i < contactResults.count) row["position"] = contactResults.entries[i].position;
      break;
    case ItemKind::Appointment:
      if (i < appointmentResults.count) row["position"] = appointmentResults.entries[i].position;
      break;
    case ItemKind::Tasks:
      if (i < taskResults.count) row["position"] = taskResults.entries[i].position;
      break;
    case ItemKind::Email:
      if (i < emailResults.count) row["entryId"] = Hex(emailResults.entries[i].entryId.Get().Span());
      break;
    case ItemKind::Sms:
      if constexpr (Edition::hasPhoneKinds) {
        if (i < smsResults.count) {
          row["entryId"] = Hex(smsResults.entries[i].entryId.Get().Span());
          row["phone"] = Utf16ToUtf8(smsResults.entries[i].phone.View());
        }
      }
      break;
    case ItemKind::PhoneCall:
      if constexpr (Edition::hasPhoneKinds) {
        if (i < callResults.count) AddCallFields(row, callResults.entries[i]);
      }
      break;
    case ItemKind::AllItems:
      break;
  }
}

}  // namespace

void JsonRowPrinter::AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) {
  Json row;
  row["kind"] = KindText(kind_);
  row["subject"] = Utf16ToUtf8(subjectText);
  row["attribute"] = Utf16ToUtf8(attributeText);
  AddOwnFields(row, kind_, position);
  // Texts cut inside a character would not be valid UTF-8: they are replaced.
  const std::string line = row.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
}

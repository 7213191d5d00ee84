// Personal-information items of a fixture, written to store.db:
//   "contacts": [{"FirstName": "Ann", "HomeTelephoneNumber": "(555) 123-4567"}, ...]
//   "appointments": [{"Subject": "Budget review", "Start": "2008-03-05T23:00:00", ...}]
//   "tasks": [{"Subject": "Pay rent", "DueDate": "2008-04-15"}]
//   "pim": "available" | "unavailable"   (copied into device.json)
//
// An item's keys are its store property names; "unreadable": true makes the
// collection fail for that item. Texts are strings, flags booleans, numbers
// integers. A date is a device-local "YYYY-MM-DD[THH:MM[:SS]]", or a number
// taken as the DATE value itself.

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "host/device/fixture_sections.h"
#include "host/store/pim/ole_date.h"
#include "host/store/pim/pim_schema.h"

namespace host {

namespace {

bool ReadDate(const nlohmann::json& value, const std::string& where, PimValue& out, std::string& error) {
  if (value.is_number()) {
    out = value.get<double>();
    return true;
  }
  if (value.is_string()) {
    bool utc = false;
    const auto civil = ParseIsoTime(value.get<std::string>(), /*allowDateOnly=*/true, &utc);
    if (civil && !utc && civil->year >= kOleDateFirstYear) {
      out = CivilToOleDate(*civil);
      return true;
    }
  }
  error = where + ": expected a device-local date \"YYYY-MM-DD[THH:MM[:SS]]\" (years 100 to 9999) or a DATE number";
  return false;
}

bool ReadValue(const nlohmann::json& value, PimValueType type, const std::string& where, PimValue& out,
               std::string& error) {
  switch (type) {
    case PimValueType::Text: {
      if (!ExpectType(value, nlohmann::json::value_t::string, where, error)) return false;
      auto text = Utf8ToUtf16(value.get<std::string>());
      if (!text) {
        error = where + ": not valid UTF-8";
        return false;
      }
      out = std::move(*text);
      return true;
    }
    case PimValueType::Date: return ReadDate(value, where, out, error);
    case PimValueType::Flag:
      if (!ExpectType(value, nlohmann::json::value_t::boolean, where, error)) return false;
      out = static_cast<int64_t>(value.get<bool>() ? 1 : 0);
      return true;
    case PimValueType::Number:
      if (!value.is_number_integer()) {
        error = where + ": expected a whole number";
        return false;
      }
      out = value.get<int64_t>();
      return true;
  }
  return false;
}

bool WriteItems(const nlohmann::json& value, const PimFolderSchema& schema, FixtureContext& context,
                std::string& error) {
  const std::string section(schema.fixtureKey);
  if (!ExpectType(value, nlohmann::json::value_t::array, section, error)) return false;
  Database* store = context.Store(error);
  if (!store) return false;
  PimItemWriter writer(*store, schema);
  std::vector<PimValue> values(schema.properties.size());
  // One transaction for the section: a large fixture is written in one go.
  // A failure leaves it open; the whole device is thrown away then.
  if (!store->Execute("BEGIN")) {
    error = section + ": " + store->LastError();
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto& item = value[i];
    const std::string where = section + "[" + std::to_string(i) + "]";
    if (!ExpectType(item, nlohmann::json::value_t::object, where, error)) return false;
    std::fill(values.begin(), values.end(), PimValue());
    bool unreadable = false;
    for (const auto& [key, field] : item.items()) {
      if (key == "unreadable") {
        if (!ExpectType(field, nlohmann::json::value_t::boolean, where + ".unreadable", error)) return false;
        unreadable = field.get<bool>();
        continue;
      }
      const auto index = FindPimProperty(schema, key);
      if (!index) {
        error = where + ": unknown property \"" + key + "\"";
        return false;
      }
      if (!ReadValue(field, schema.properties[*index].type, where + "." + key, values[*index], error)) return false;
    }
    if (!writer.Add(values, unreadable, error)) return false;
  }
  if (!store->Execute("COMMIT")) {
    error = section + ": " + store->LastError();
    return false;
  }
  return true;
}

}  // namespace

bool WriteContactsSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  return WriteItems(value, kContactsSchema, context, error);
}

bool WriteAppointmentsSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  return WriteItems(value, kCalendarSchema, context, error);
}

bool WriteTasksSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  return WriteItems(value, kTasksSchema, context, error);
}

bool WritePimSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, nlohmann::json::value_t::string, "pim", error)) return false;
  const auto state = value.get<std::string>();
  if (state != "available" && state != "unavailable") {
    error = "pim: expected \"available\" or \"unavailable\", found \"" + state + "\"";
    return false;
  }
  context.Settings()["pim"] = state;
  return true;
}

}  // namespace host

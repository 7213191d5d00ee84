#pragma once
// The personal-information items of store.db: one table per default folder,
// one column per property (named as the property), rows in the order the
// items were added.
//
//   pim_contacts       folder 10
//   pim_appointments   folder 9
//   pim_tasks          folder 13
//
// Every table has `id` (ascending in the order of addition: the collection
// order) and `unreadable` (1: the collection cannot hand out that item).
// Texts are TEXT, dates REAL (DATE values, device-local), flags and numbers
// INTEGER; NULL is a property that is not set.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/store/common/database.h"
#include "host/store/common/table_columns.h"

namespace host {

enum class PimValueType { Text, Date, Flag, Number };

struct PimProperty {
  std::string_view name;  // the getter's name without "get_", and the column's
  PimValueType type;
};

inline constexpr PimProperty kContactProperties[] = {
    {"FirstName", PimValueType::Text},
    {"MiddleName", PimValueType::Text},
    {"LastName", PimValueType::Text},
    {"Suffix", PimValueType::Text},
    {"Title", PimValueType::Text},
    {"Nickname", PimValueType::Text},
    {"CompanyName", PimValueType::Text},
    {"Department", PimValueType::Text},
    {"JobTitle", PimValueType::Text},
    {"OfficeLocation", PimValueType::Text},
    {"Spouse", PimValueType::Text},
    {"Children", PimValueType::Text},
    {"Birthday", PimValueType::Date},
    {"Anniversary", PimValueType::Date},
    {"HomeTelephoneNumber", PimValueType::Text},
    {"Home2TelephoneNumber", PimValueType::Text},
    {"HomeFaxNumber", PimValueType::Text},
    {"HomeAddressStreet", PimValueType::Text},
    {"HomeAddressCity", PimValueType::Text},
    {"HomeAddressState", PimValueType::Text},
    {"HomeAddressPostalCode", PimValueType::Text},
    {"HomeAddressCountry", PimValueType::Text},
    {"BusinessTelephoneNumber", PimValueType::Text},
    {"Business2TelephoneNumber", PimValueType::Text},
    {"BusinessFaxNumber", PimValueType::Text},
    {"BusinessAddressStreet", PimValueType::Text},
    {"BusinessAddressCity", PimValueType::Text},
    {"BusinessAddressState", PimValueType::Text},
    {"BusinessAddressPostalCode", PimValueType::Text},
    {"BusinessAddressCountry", PimValueType::Text},
    {"OtherAddressStreet", PimValueType::Text},
    {"OtherAddressCity", PimValueType::Text},
    {"OtherAddressState", PimValueType::Text},
    {"OtherAddressPostalCode", PimValueType::Text},
    {"OtherAddressCountry", PimValueType::Text},
    {"MobileTelephoneNumber", PimValueType::Text},
    {"PagerNumber", PimValueType::Text},
    {"CarTelephoneNumber", PimValueType::Text},
    {"RadioTelephoneNumber", PimValueType::Text},
    {"AssistantName", PimValueType::Text},
    {"AssistantTelephoneNumber", PimValueType::Text},
    {"Email1Address", PimValueType::Text},
    {"Email2Address", PimValueType::Text},
    {"Email3Address", PimValueType::Text},
    {"WebPage", PimValueType::Text},
    {"Categories", PimValueType::Text},
    {"Body", PimValueType::Text},
};

inline constexpr PimProperty kAppointmentProperties[] = {
    {"Subject", PimValueType::Text},
    {"Location", PimValueType::Text},
    {"Categories", PimValueType::Text},
    {"Start", PimValueType::Date},
    {"End", PimValueType::Date},
    {"AllDayEvent", PimValueType::Flag},
    {"BusyStatus", PimValueType::Number},
    {"Sensitivity", PimValueType::Number},
    {"ReminderSet", PimValueType::Flag},
    {"ReminderMinutesBeforeStart", PimValueType::Number},
    {"Body", PimValueType::Text},
};

inline constexpr PimProperty kTaskProperties[] = {
    {"Subject", PimValueType::Text},
    {"Categories", PimValueType::Text},
    {"StartDate", PimValueType::Date},
    {"DueDate", PimValueType::Date},
    {"Complete", PimValueType::Flag},
    {"DateCompleted", PimValueType::Date},
    {"Importance", PimValueType::Number},
    {"Sensitivity", PimValueType::Number},
    {"ReminderSet", PimValueType::Flag},
    {"Body", PimValueType::Text},
};

// The DATE a task date that is not set holds: 1 January 4501.
inline constexpr double kTaskDateNotSet = 949998.0;

struct PimFolderSchema {
  int32_t folderNumber;
  std::string_view table;       // in store.db
  std::string_view fixtureKey;  // the fixture section of its items
  std::span<const PimProperty> properties;
  std::optional<double> dateNotSet;  // what an unset date is stored as; nothing: NULL
};

inline constexpr PimFolderSchema kCalendarSchema{9, "pim_appointments", "appointments", kAppointmentProperties,
                                                 std::nullopt};
inline constexpr PimFolderSchema kContactsSchema{10, "pim_contacts", "contacts", kContactProperties, std::nullopt};
inline constexpr PimFolderSchema kTasksSchema{13, "pim_tasks", "tasks", kTaskProperties, kTaskDateNotSet};

// The schema of a default folder number; nullptr for any other number.
const PimFolderSchema* FindPimFolder(int32_t folderNumber);

// The index of a property in its folder's list. Used in constant expressions
// only: an unknown name reads past the list, which does not compile.
consteval std::size_t PimPropertyIndex(std::span<const PimProperty> properties, std::string_view name) {
  std::size_t index = 0;
  while (properties[index].name != name) ++index;
  return index;
}

// Index of `name` in `schema`'s properties at run time; nothing when unknown.
std::optional<std::size_t> FindPimProperty(const PimFolderSchema& schema, std::string_view name);

// One property value of a row: not set, a text, a DATE, or a flag or number.
using PimValue = std::variant<std::monostate, std::u16string, double, int64_t>;

// Creates the three tables (a StoreSchemaWriter).
bool WritePimStoreSchema(Database& store, std::string& error);

// "SELECT <every property>, id FROM <table> WHERE id >= ?1 ORDER BY id", with
// NULL for each property `columns` (the table's) lacks.
std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns);

// The same reading only the properties at `properties` (indices into the
// schema's), in that order, then the id and the "unreadable" mark.
std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns,
                             std::span<const std::size_t> properties);

// Adds items to one folder's table. An item usually sets a few of its
// folder's properties: each set of properties set gets an insert of its own
// that names only those (the rest are NULL), prepared once and kept, up to
// a bound.
class PimItemWriter {
 public:
  PimItemWriter(Database& store, const PimFolderSchema& schema);

  // `values` holds one value per property of the schema, in its order; an
  // unset date gets the schema's dateNotSet. False, with `error`, on failure.
  bool Add(std::span<const PimValue> values, bool unreadable, std::string& error);

  // Whether the row `id` holds exactly `values` (as Add would store them);
  // nothing when there is no such row, or when it cannot be read (then `ok`
  // false, with `error`).
  std::optional<bool> Holds(int64_t id, std::span<const PimValue> values, bool& ok, std::string& error);

  // Rewrites the properties of the row `id` with `values`, keeping its id
  // and so its place in the collection. False, with `error`, on failure.
  bool Update(int64_t id, std::span<const PimValue> values, std::string& error);

 private:
  void BindValue(Statement& statement, int index, std::size_t property, const PimValue& value);
  bool BindValues(Statement& statement, int first, std::span<const PimValue> values);
  bool Fail(std::string_view what, std::string& error);
  // The properties an item storing those of `stored` is inserted with
  // (bit i: property i): those, or every one once too many shapes were met.
  uint64_t InsertedProperties(uint64_t stored) const;
  // The insert of the properties in `inserted`.
  Statement& InsertOf(uint64_t inserted);

  Database& store_;
  const PimFolderSchema& schema_;
  std::unordered_map<uint64_t, Statement> inserts_;
  // Each text property as UTF-8 (the store's encoding) while it is bound.
  std::vector<std::string> utf8_;
  Statement select_;  // made on first use, as are the two below
  Statement update_;
};

}  // namespace host

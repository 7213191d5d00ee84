/*
 * Reads a table's column names once, then builds SELECT lists that still work when some columns
 * are absent.
 */
#include "host/store/common/table_columns.h"

#include <algorithm>

namespace host {

namespace {

// SQLite compares identifiers without regard to ASCII case.
bool SameIdentifier(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

TableColumns::TableColumns(Database& database, std::string_view table) {
  Statement columns = database.Prepare("SELECT name FROM pragma_table_info(?1)");
  // If this fails, or the table does not exist, names_ stays empty and each name is rendered as
  // NULL.
  if (!columns.IsValid()) return;
  columns.Bind(1, table);
  while (columns.Step() == Statement::StepResult::Row) names_.push_back(columns.ColumnText(0));
}

bool TableColumns::Has(std::string_view name) const {
  return std::ranges::any_of(names_, [name](const std::string& column) { return SameIdentifier(column, name); });
}

std::string TableColumns::operator()(std::string_view name) const {
  // SQLite may read an unknown double-quoted name as a string literal, so an absent column must
  // become NULL here.
  if (!Has(name)) return "NULL";
  std::string quoted = "\"";
  return quoted.append(name).append("\"");
}

// An absent name keeps its place, so result indices follow the order of names: with only a
// present, a and b give "a", NULL.
std::string TableColumns::List(std::initializer_list<std::string_view> names) const {
  std::string list;
  for (const std::string_view name : names) {
    if (!list.empty()) list.append(", ");
    list.append((*this)(name));
  }
  return list;
}

}  // namespace host

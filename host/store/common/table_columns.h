#pragma once
// The columns of one table of store.db as a reading names them. A store made
// elsewhere may lack a column; SQLite takes a double-quoted name it cannot
// resolve for a string literal, so naming a missing column would read its own
// name as every row's value. A column the table lacks is read as NULL
// instead: the property is not set.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/store/common/database.h"

namespace host {

class TableColumns {
 public:
  // The columns `table` has now; none when it does not exist.
  TableColumns(Database& database, std::string_view table);

  bool Has(std::string_view name) const;
  // The quoted column name, or NULL when the table lacks it.
  std::string operator()(std::string_view name) const;
  // Several of them, separated by commas.
  std::string List(std::initializer_list<std::string_view> names) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace host

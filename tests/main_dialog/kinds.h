#pragma once
// Where the Type list of this edition shows a kind, on a device with or
// without a cellular line.

#include <string>

#include "core/edition.h"
#include "search/run/type_list.h"

namespace main_dialog_tests {

inline std::span<const TypeListEntry> TypeListOnDevice(bool devicePhone) {
  return devicePhone && Edition::hasPhoneKinds ? TypeListWithPhone() : TypeListWithoutPhone();
}

// The "select 1062 N" line that chooses `kind`; empty when the list lacks it.
inline std::string SelectKind(ItemKind kind, bool devicePhone = true) {
  const auto list = TypeListOnDevice(devicePhone);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == kind) return "select 1062 " + std::to_string(i);
  return {};
}

}  // namespace main_dialog_tests

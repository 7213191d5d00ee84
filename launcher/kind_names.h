#pragma once
// Kinds named on the command line: the texts of the Type list, compared
// without regard to the case of ASCII letters and with "-" or "_" allowed
// for a blank ("contact", "file-name", "phone_call").

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "search/run/type_list.h"

// The kind of `list` that `typed` names; nothing when none.
std::optional<ItemKind> KindNamed(std::string_view typed, std::span<const TypeListEntry> list);

// The texts of `list`, joined by ", ".
std::string KindNames(std::span<const TypeListEntry> list);

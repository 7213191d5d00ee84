#pragma once
// The resource compiler: turns resource sources (resources/README.md) into
// the binary forms the window system loads (standard dialog and menu
// templates, menu-bar descriptions, strings), for one edition, and writes
// them as a C++ resource table.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/resources.h"

namespace resource_compiler {

struct CompiledResource {
  platform::ResourceType type;
  uint16_t id;
  std::vector<uint8_t> bytes;
};

using Names = std::map<std::string, long, std::less<>>;

// The names of a resource header: every line `inline constexpr uint16_t kName = number;`.
Names ReadNames(std::string_view header);

// Compiles `source` (named `fileName` in messages) for `edition` ("finder" or
// "legacy"), appending to `out`. False with `error` ("file:line: what") on the
// first fault.
bool Compile(std::string_view source, std::string_view fileName, const Names& names, std::string_view edition,
             std::vector<CompiledResource>& out, std::string& error);

// A second resource of the same type and number in one edition; false with `error`.
bool CheckUnique(const std::vector<CompiledResource>& resources, std::string& error);

// C++ source defining `std::span<const platform::ResourceEntry> <function>()`.
std::string WriteTable(const std::vector<CompiledResource>& resources, std::string_view function);

}  // namespace resource_compiler

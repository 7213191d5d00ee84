/*
 * Keeps menus in a table keyed by handle value and fills them from binary templates. LoadTemplate
 * checks the header and lets ReadLevel add entries recursively, one new menu per popup. Popups are
 * menus of their own in the same table, tied to their parent only by the handle in its entry,
 * which Destroy follows.
 */
#include "host/ui/menu.h"

#include <optional>

#include "host/ui/resource_reader.h"

namespace host::ui {

namespace {

constexpr int kMaxMenuDepth = 8;

// One level of a menu template into `menu`; false when malformed.
bool ReadLevel(ResourceReader& reader, MenuTable& table, platform::MenuHandle menu, int depth) {
  // The first level has depth 0, so depth 8 is still read and depth 9 fails, which bounds the
  // recursion.
  if (depth > kMaxMenuDepth) return false;
  while (true) {
    const auto flags = reader.Word();
    if (!flags) return false;
    MenuEntry entry;
    entry.flags = *flags & (platform::kMfGrayed | platform::kMfSeparator | platform::kMfPopup);
    if ((*flags & platform::kMfPopup) == 0) {
      const auto command = reader.Word();
      if (!command) return false;
      entry.command = *command;
    }
    const auto text = reader.Text();
    if (!text) return false;
    entry.text = *text;
    if ((*flags & platform::kMfPopup) != 0) {
      entry.popup = table.Create();
      // The popup is attached before its level is read, so that after a failure Destroy on the
      // root reaches it too.
      table.Entries(menu)->push_back(entry);
      if (!ReadLevel(reader, table, entry.popup, depth + 1)) return false;
    } else {
      if (entry.command == 0 && entry.text.empty()) entry.flags |= platform::kMfSeparator;
      table.Entries(menu)->push_back(entry);
    }
    // Tested on the raw word, because entry.flags has the end mark masked out.
    if ((*flags & platform::kMfEnd) != 0) return true;
  }
}

}  // namespace

platform::MenuHandle MenuTable::Create() {
  const uintptr_t value = next_;
  // Handles run 0x20, 0x22, 0x24, leaving zero for no menu.
  next_ += 2;
  menus_.emplace(value, std::vector<MenuEntry>{});
  return platform::MenuHandle{value};
}

std::vector<MenuEntry>* MenuTable::Entries(platform::MenuHandle menu) {
  auto it = menus_.find(menu.value);
  return it == menus_.end() ? nullptr : &it->second;
}

const std::vector<MenuEntry>* MenuTable::Entries(platform::MenuHandle menu) const {
  auto it = menus_.find(menu.value);
  return it == menus_.end() ? nullptr : &it->second;
}

bool MenuTable::Destroy(platform::MenuHandle menu) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  // The menu leaves the table before its popups are destroyed, so a cycle of popups ends at a
  // handle no longer found.
  const std::vector<MenuEntry> entries = std::move(it->second);
  menus_.erase(it);
  for (const auto& entry : entries) {
    if (entry.popup) Destroy(entry.popup);
  }
  return true;
}

platform::MenuHandle MenuTable::LoadTemplate(std::span<const std::byte> bytes) {
  ResourceReader reader(bytes);
  const auto version = reader.Word();
  const auto offset = reader.Word();
  if (!version || !offset || *version != 0 || !reader.Skip(*offset)) return {};
  platform::MenuHandle menu = Create();
  if (!ReadLevel(reader, *this, menu, 0)) {
    Destroy(menu);
    return {};
  }
  return menu;
}

int MenuTable::Locate(platform::MenuHandle menu, uint32_t item, uint32_t flags) const {
  const auto* entries = Entries(menu);
  if (!entries) return -1;
  if ((flags & platform::kMfByPosition) != 0) return item < entries->size() ? static_cast<int>(item) : -1;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& entry = (*entries)[i];
    // Only this level is searched, and separators and popups never match a command.
    if (!entry.Separator() && !entry.popup && entry.command == item) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace host::ui

#pragma once
// Menus: lists of entries (command, text, greyed, separator, popup), and
// their loading from the standard menu template.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/menus.h"

namespace host::ui {

struct MenuEntry {
  uint32_t flags = 0;  // kMfGrayed, kMfSeparator, kMfPopup
  uint16_t command = 0;
  std::u16string text;
  platform::MenuHandle popup;  // for kMfPopup

  bool Separator() const { return (flags & platform::kMfSeparator) != 0; }
  bool Grayed() const { return (flags & platform::kMfGrayed) != 0; }
};

class MenuTable {
 public:
  platform::MenuHandle Create();
  // The entries of a menu; null when the handle names none.
  std::vector<MenuEntry>* Entries(platform::MenuHandle menu);
  const std::vector<MenuEntry>* Entries(platform::MenuHandle menu) const;
  // Destroys the menu and the popups it holds.
  bool Destroy(platform::MenuHandle menu);
  // Builds a menu from a standard menu template; none when the bytes are
  // malformed (nothing is left behind then).
  platform::MenuHandle LoadTemplate(std::span<const std::byte> bytes);

  // The position of `item` (by position or by command per `flags`) in `menu`, or -1.
  int Locate(platform::MenuHandle menu, uint32_t item, uint32_t flags) const;

 private:
  std::map<uintptr_t, std::vector<MenuEntry>> menus_;
  uintptr_t next_ = 0x20;
};

}  // namespace host::ui

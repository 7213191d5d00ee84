#pragma once
// Popup menus: entries by position or by command, greyed entries.

#include <cstdint>

#include "platform/ui/window.h"

namespace platform {

inline constexpr uint32_t kMfByCommand = 0x0000;
inline constexpr uint32_t kMfByPosition = 0x0400;
inline constexpr uint32_t kMfString = 0x0000;
inline constexpr uint32_t kMfEnabled = 0x0000;
inline constexpr uint32_t kMfGrayed = 0x0001;
inline constexpr uint32_t kMfPopup = 0x0010;  // the id argument is a MenuHandle's value
inline constexpr uint32_t kMfEnd = 0x0080;    // the last entry of a menu template level
inline constexpr uint32_t kMfSeparator = 0x0800;

MenuHandle CreatePopupMenu();
// Loads a menu resource; its first level holds the entries (or popups).
MenuHandle LoadMenu(ModuleHandle instance, uint16_t id);
bool DestroyMenu(MenuHandle menu);

// Inserts an entry before `position` (kMfByPosition; past the end appends) or
// before the entry of command `position` (kMfByCommand).
bool InsertMenu(MenuHandle menu, uint32_t position, uint32_t flags, uintptr_t id, const char16_t* text);
// Removes the entry at `position` or of that command (a popup is not destroyed).
bool RemoveMenu(MenuHandle menu, uint32_t position, uint32_t flags);
// kMfGrayed or kMfEnabled, by command or position; the previous state, or -1
// when there is no such entry.
int32_t EnableMenuItem(MenuHandle menu, uint32_t item, uint32_t flags);

int GetMenuItemCount(MenuHandle menu);
MenuHandle GetSubMenu(MenuHandle menu, int position);

}  // namespace platform

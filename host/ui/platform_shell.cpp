// platform/ui/shell.h, menus.h and resources.h over the current window system.

#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"
#include "host/ui/resource_reader.h"
#include "host/ui/window_system.h"
#include "platform/ui/menus.h"
#include "platform/ui/resources.h"
#include "platform/ui/shell.h"

namespace platform {

namespace {

// Null when no window system is current; the functions below turn that into their own failure
// value.
host::ui::WindowSystem* Current() {
  return host::ui::HasCurrentWindowSystem() ? &host::ui::CurrentWindowSystem() : nullptr;
}

ImageHandle LoadImage(ModuleHandle module, uint16_t id, ResourceType type, host::ui::ImageKind kind) {
  auto* system = Current();
  // The resource only has to exist. Its bytes are not read here, and the image is created from its
  // kind and id alone.
  if (!system || !system->Modules().Find(module, id, type)) return {};
  return system->Images().Create(kind, id);
}

}  // namespace

// ---- Shell ------------------------------------------------------------------

bool SHInitDialog(const ShInitDialogInfo& info) {
  auto* system = Current();
  auto* dialog = system ? system->FindAs<host::ui::Dialog>(info.dialog) : nullptr;
  // The frame flags count only when the mask names them; a call without that bit changes nothing
  // and fails.
  if (!dialog || (info.mask & kShidimFlags) == 0) return false;
  dialog->SetFrame(info.flags);
  return true;
}

bool SHCreateMenuBar(ShMenuBarInfo& info) {
  auto* system = Current();
  // Written on failure as well, so the caller never keeps an old handle in the structure.
  info.menuBar = system ? host::ui::CreateMenuBar(*system, info) : WindowHandle{};
  return static_cast<bool>(info.menuBar);
}

bool SHSipPreference(WindowHandle /*window*/, int request) {
  auto* system = Current();
  if (!system) return false;
  if (request == kSipUp)
    system->SetSip(true);
  else if (request == kSipDown || request == kSipForceDown)
    system->SetSip(false);
  else if (request != kSipUnchanged)
    return false;
  return true;
}

// ---- Menus ------------------------------------------------------------------

MenuHandle CreatePopupMenu() {
  // The new menu belongs to no other menu until InsertMenu attaches it, so until then it must be
  // destroyed by its own handle.
  auto* system = Current();
  return system ? system->Menus().Create() : MenuHandle{};
}

MenuHandle LoadMenu(ModuleHandle instance, uint16_t id) {
  auto* system = Current();
  if (!system) return {};
  return system->Menus().LoadTemplate(system->Modules().Load(instance, id, ResourceType::Menu));
}

bool DestroyMenu(MenuHandle menu) {
  auto* system = Current();
  return system && system->Menus().Destroy(menu);
}

// The id has two meanings: with kMfPopup it is the handle of an existing menu, otherwise a command
// cut to 16 bits. On failure the menu is left as it was.
bool InsertMenu(MenuHandle menu, uint32_t position, uint32_t flags, uintptr_t id, const char16_t* text) {
  auto* system = Current();
  auto* entries = system ? system->Menus().Entries(menu) : nullptr;
  if (!entries) return false;
  host::ui::MenuEntry entry;
  // Placement flags such as kMfByPosition serve this call only and are not stored in the entry.
  entry.flags = flags & (kMfGrayed | kMfSeparator | kMfPopup);
  if ((flags & kMfPopup) != 0) {
    entry.popup = MenuHandle{id};
    // Once inserted, the popup is destroyed along with this menu.
    if (!system->Menus().Entries(entry.popup)) return false;
  } else {
    entry.command = static_cast<uint16_t>(id);
  }
  if ((flags & kMfSeparator) == 0) entry.text = host::ui::TextParam(PointerParam(text));
  std::size_t at = entries->size();
  if ((flags & kMfByPosition) != 0) {
    // A position past the end appends. In a menu of three entries, position 1 inserts before the
    // second, while position 3 or 0xFFFFFFFF adds a fourth.
    if (position < entries->size()) at = position;
  } else {
    // By command, the new entry goes before the one found. Locate skips popups and separators, so
    // neither can mark the place, and an unknown command fails.
    const int found = system->Menus().Locate(menu, position, kMfByCommand);
    if (found < 0) return false;
    at = static_cast<std::size_t>(found);
  }
  entries->insert(entries->begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  system->GetBackend().Invalidate();
  return true;
}

bool RemoveMenu(MenuHandle menu, uint32_t position, uint32_t flags) {
  auto* system = Current();
  if (!system) return false;
  const int found = system->Menus().Locate(menu, position, flags);
  if (found < 0) return false;
  auto* entries = system->Menus().Entries(menu);
  // Only the entry goes. A popup it held stays in the table under its own handle and is no longer
  // destroyed with this menu. Locate found a position, so the entries pointer is not null.
  entries->erase(entries->begin() + found);
  system->GetBackend().Invalidate();
  return true;
}

int32_t EnableMenuItem(MenuHandle menu, uint32_t item, uint32_t flags) {
  auto* system = Current();
  if (!system) return -1;
  const int found = system->Menus().Locate(menu, item, flags);
  if (found < 0) return -1;
  auto& entry = (*system->Menus().Entries(menu))[static_cast<std::size_t>(found)];
  const int32_t previous = entry.Grayed() ? static_cast<int32_t>(kMfGrayed) : static_cast<int32_t>(kMfEnabled);
  if ((flags & kMfGrayed) != 0)
    entry.flags |= kMfGrayed;
  else
    entry.flags &= ~kMfGrayed;
  system->GetBackend().Invalidate();
  return previous;
}

// Separators and popups count as items; -1 tells an unknown menu from an empty one, which gives 0.
int GetMenuItemCount(MenuHandle menu) {
  auto* system = Current();
  const auto* entries = system ? system->Menus().Entries(menu) : nullptr;
  return entries ? static_cast<int>(entries->size()) : -1;
}

MenuHandle GetSubMenu(MenuHandle menu, int position) {
  auto* system = Current();
  const auto* entries = system ? system->Menus().Entries(menu) : nullptr;
  // The sign is tested before the cast, which would turn -1 into a huge position.
  if (!entries || position < 0 || static_cast<std::size_t>(position) >= entries->size()) return {};
  // An entry that is not a popup gives the empty handle.
  return (*entries)[static_cast<std::size_t>(position)].popup;
}

// ---- Resources --------------------------------------------------------------

ResourceHandle FindResource(ModuleHandle module, uint16_t id, ResourceType type) {
  auto* system = Current();
  return system ? system->Modules().Find(module, id, type) : ResourceHandle{};
}

// The result is a view of the bytes, not a copy; without a window system it is empty.
std::span<const std::byte> LoadResource(ModuleHandle module, ResourceHandle resource) {
  auto* system = Current();
  return system ? system->Modules().Bytes(module, resource) : std::span<const std::byte>{};
}

int LoadString(ModuleHandle module, uint16_t id, char16_t* buffer, int capacity) {
  auto* system = Current();
  // Terminated before anything can fail, so a caller that ignores the result still finds an empty
  // string.
  if (buffer && capacity > 0) buffer[0] = 0;
  if (!system) return 0;
  host::ui::ResourceReader reader(system->Modules().Load(module, id, ResourceType::String));
  const auto text = reader.Text();
  // Zero stands for a missing or unreadable string.
  return text ? host::ui::CopyText(*text, buffer, capacity) : 0;
}

ImageHandle LoadIcon(ModuleHandle module, uint16_t id) {
  return LoadImage(module, id, ResourceType::Icon, host::ui::ImageKind::Icon);
}

ImageHandle LoadBitmap(ModuleHandle module, uint16_t id) {
  return LoadImage(module, id, ResourceType::Bitmap, host::ui::ImageKind::Bitmap);
}

bool DestroyIcon(ImageHandle icon) {
  auto* system = Current();
  // Icons and bitmaps share one image table, so the kind is passed along with the handle.
  return system && system->Images().Destroy(icon, host::ui::ImageKind::Icon);
}

bool DeleteObject(ImageHandle bitmap) {
  auto* system = Current();
  return system && system->Images().Destroy(bitmap, host::ui::ImageKind::Bitmap);
}

}  // namespace platform

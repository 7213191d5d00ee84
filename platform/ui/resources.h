#pragma once
// A program's resources: dialog templates, menus, menu bars, strings, icons
// and bitmaps, found by number in the module the process received at start.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/window.h"

namespace platform {

enum class ResourceType : uint16_t {
  Bitmap = 2,
  Icon = 3,
  Menu = 4,      // the standard menu template
  Dialog = 5,    // the standard dialog template
  String = 6,    // one zero-terminated UTF-16 text (little-endian)
  MenuBar = 10,  // a menu-bar description (resources/README.md)
};

// One resource as a program's resource table lists it.
struct ResourceEntry {
  ResourceType type;
  uint16_t id;
  const uint8_t* data;
  std::size_t size;
};

ResourceHandle FindResource(ModuleHandle module, uint16_t id, ResourceType type);
// The resource's bytes; empty when the handle names none.
std::span<const std::byte> LoadResource(ModuleHandle module, ResourceHandle resource);

// Copies string `id` into `buffer` (at most capacity - 1 units and a
// terminator); the number of units copied, 0 when there is no such string.
int LoadString(ModuleHandle module, uint16_t id, char16_t* buffer, int capacity);

// Pictures made from icon and bitmap resources; none when missing. Each is
// released again with DestroyIcon or DeleteObject.
ImageHandle LoadIcon(ModuleHandle module, uint16_t id);
ImageHandle LoadBitmap(ModuleHandle module, uint16_t id);
bool DestroyIcon(ImageHandle icon);
bool DeleteObject(ImageHandle bitmap);

}  // namespace platform

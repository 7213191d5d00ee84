#pragma once
// Modules (the resource tables a process registers) and the pictures made
// from their icon and bitmap resources.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/ui/resources.h"

namespace host::ui {

struct ResourceKey {
  platform::ResourceType type;
  uint16_t id;
};

class ModuleTable {
 public:
  // Makes `entries` (which outlive the table) a module.
  platform::ModuleHandle Register(std::span<const platform::ResourceEntry> entries);

  platform::ResourceHandle Find(platform::ModuleHandle module, uint16_t id, platform::ResourceType type) const;
  std::span<const std::byte> Bytes(platform::ModuleHandle module, platform::ResourceHandle resource) const;
  // The bytes of a resource by number; empty when missing.
  std::span<const std::byte> Load(platform::ModuleHandle module, uint16_t id, platform::ResourceType type) const;
  // Which resource of any module these bytes are (a dialog made from a loaded
  // template reports its number); nothing for bytes of no module.
  std::optional<ResourceKey> Identify(std::span<const std::byte> bytes) const;

 private:
  std::vector<std::span<const platform::ResourceEntry>> modules_;
};

enum class ImageKind { Icon, Bitmap };

class ImageTable {
 public:
  platform::ImageHandle Create(ImageKind kind, uint16_t resourceId);
  // False when the handle names no picture of that kind.
  bool Destroy(platform::ImageHandle image, ImageKind kind);
  bool Exists(platform::ImageHandle image) const { return images_.contains(image.value); }
  std::optional<uint16_t> ResourceId(platform::ImageHandle image) const;
  std::size_t Count() const { return images_.size(); }

 private:
  struct Image {
    ImageKind kind;
    uint16_t resourceId;
  };
  std::map<uintptr_t, Image> images_;
  uintptr_t next_ = 0x10;
};

}  // namespace host::ui

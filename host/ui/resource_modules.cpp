/*
 * Gives out number handles for registered resource tables, for the entries in them and for
 * pictures, and resolves them again. A module is known by its place in the list, and a resource
 * handle carries that place plus the entry's, so Bytes indexes straight to the data while Find
 * searches by type and id. Lookups that fail answer an empty value. Pictures live in a separate
 * map that keeps just their kind and resource number.
 */
#include "host/ui/resource_modules.h"

namespace host::ui {

namespace {

// A resource handle: module number (from 1) in the high half, entry index + 1 in the low.
constexpr int kIndexBits = 16;

}  // namespace

platform::ModuleHandle ModuleTable::Register(std::span<const platform::ResourceEntry> entries) {
  modules_.push_back(entries);
  // The size is read after the push, so the first module gets 1 << 16 = 0x10000 and zero names no
  // module.
  return platform::ModuleHandle{modules_.size() << kIndexBits};
}

platform::ResourceHandle ModuleTable::Find(platform::ModuleHandle module, uint16_t id,
                                           platform::ResourceType type) const {
  const std::size_t number = module.value >> kIndexBits;
  // Set low bits mean a resource handle was passed where a module belongs.
  if (number == 0 || number > modules_.size() || (module.value & 0xFFFF) != 0) return {};
  const auto& entries = modules_[number - 1];
  // The bound keeps i + 1 within the low 16 bits; the third entry of module 0x10000 becomes
  // 0x10003.
  for (std::size_t i = 0; i < entries.size() && i < 0xFFFF; ++i) {
    if (entries[i].type == type && entries[i].id == id) return platform::ResourceHandle{module.value | (i + 1)};
  }
  return {};
}

std::span<const std::byte> ModuleTable::Bytes(platform::ModuleHandle module, platform::ResourceHandle resource) const {
  const std::size_t number = resource.value >> kIndexBits;
  const std::size_t index = resource.value & 0xFFFF;
  // A resource resolves only through its own module: 0x10003 with module 0x20000 gives nothing.
  if ((resource.value & ~uintptr_t{0xFFFF}) != module.value) return {};
  if (number == 0 || number > modules_.size() || index == 0 || index > modules_[number - 1].size()) return {};
  const auto& entry = modules_[number - 1][index - 1];
  return {reinterpret_cast<const std::byte*>(entry.data), entry.size};
}

std::span<const std::byte> ModuleTable::Load(platform::ModuleHandle module, uint16_t id,
                                             platform::ResourceType type) const {
  return Bytes(module, Find(module, id, type));
}

std::optional<ResourceKey> ModuleTable::Identify(std::span<const std::byte> bytes) const {
  for (const auto& entries : modules_) {
    for (const auto& entry : entries) {
      // Compares address and size, not contents, so a copy of the bytes is not recognised.
      if (reinterpret_cast<const std::byte*>(entry.data) == bytes.data() && entry.size == bytes.size())
        return ResourceKey{entry.type, entry.id};
    }
  }
  return std::nullopt;
}

platform::ImageHandle ImageTable::Create(ImageKind kind, uint16_t resourceId) {
  const uintptr_t value = next_;
  // Values are not reused after Destroy, so an old handle cannot come to name a newer picture.
  next_ += 2;
  images_.emplace(value, Image{kind, resourceId});
  return platform::ImageHandle{value};
}

bool ImageTable::Destroy(platform::ImageHandle image, ImageKind kind) {
  auto it = images_.find(image.value);
  if (it == images_.end() || it->second.kind != kind) return false;
  images_.erase(it);
  return true;
}

std::optional<uint16_t> ImageTable::ResourceId(platform::ImageHandle image) const {
  auto it = images_.find(image.value);
  if (it == images_.end()) return std::nullopt;
  return it->second.resourceId;
}

}  // namespace host::ui

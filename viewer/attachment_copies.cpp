#include "viewer/attachment_copies.h"

#include <algorithm>

#include "platform/file_system.h"

void AttachmentCopies::Remember(std::u16string_view devicePath) {
  if (!Contains(devicePath)) copies_.emplace_back(devicePath);
}

bool AttachmentCopies::Contains(std::u16string_view devicePath) const {
  return std::find(copies_.begin(), copies_.end(), devicePath) != copies_.end();
}

void AttachmentCopies::RemoveAll() {
  for (const auto& path : copies_) platform::DeleteFile(path.c_str());
  copies_.clear();
}

/*
 * Keeps one list of paths for the whole run, compared unit by unit, so two spellings that differ
 * in case count as different files.
 */
#include "viewer/attachment_copies.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace {

std::vector<std::u16string>& SavedCopies() {
  static std::vector<std::u16string> copies;
  return copies;
}

}  // namespace

void RememberAttachmentCopy(std::u16string_view devicePath) {
  auto& copies = SavedCopies();
  if (std::find(copies.begin(), copies.end(), devicePath) == copies.end()) copies.emplace_back(devicePath);
}

bool IsAttachmentCopy(std::u16string_view devicePath) {
  const auto& copies = SavedCopies();
  return std::find(copies.begin(), copies.end(), devicePath) != copies.end();
}

void RemoveAttachmentCopies() {
  for (const auto& path : SavedCopies()) platform::DeleteFile(path.c_str());
  // Emptying the list means a second call has nothing to delete.
  SavedCopies().clear();
}

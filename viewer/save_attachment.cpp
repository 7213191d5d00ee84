#include "viewer/save_attachment.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/file_system.h"
#include "viewer/attachment_copies.h"

using namespace platform;

namespace {

constexpr uint32_t kCopyPiece = 4096;

// The part of `name` after its last "\" or "/".
std::u16string_view LastComponent(std::u16string_view name) {
  const std::size_t separator = name.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? name : name.substr(separator + 1);
}

bool FileExists(const char16_t* path) {
  return File::Create(path, FileAccess::Read, kFileShareRead, FileCreation::OpenExisting).IsOpen();
}

// Reads `stream` to its end (or its first failed read) into `file`; false
// when a write fails.
bool CopyStream(Stream& stream, File& file) {
  std::array<std::byte, kCopyPiece> piece;
  for (;;) {
    uint32_t got = 0;
    if (!Succeeded(stream.Read(piece.data(), kCopyPiece, got)) || got == 0) return true;
    if (!file.Write(std::span<const std::byte>(piece.data(), got))) return false;
  }
}

}  // namespace

bool BuildAttachmentPath(const char16_t* fileName, AttachmentPath& path) {
  path.Clear();
  if (fileName == nullptr) return false;
  const std::u16string_view name = LastComponent(fileName);
  if (name.empty() || name == u"." || name == u"..") return false;
  path.Assign(kAttachmentFolder);
  path.Append(name);
  return true;
}

int SaveAttachment(MapiAttach* attachment, const char16_t* path) {
  if (attachment == nullptr || !attachment->IsOpen() || path == nullptr || path[0] == 0) return 0;
  Stream contents;
  if (!Succeeded(attachment->OpenProperty(PR_ATTACH_DATA_BIN, IID_IStream, 0, MAPI_MODIFY, contents))) return 0;
  const bool existedBefore = FileExists(path);
  File copy = File::Create(path, FileAccess::Write, 0, FileCreation::CreateAlways);
  if (!copy.IsOpen()) return 0;
  // A file this run created is removed at the end even when its copy broke off.
  if (!existedBefore) RememberAttachmentCopy(path);
  return CopyStream(contents, copy) ? 1 : 0;
}

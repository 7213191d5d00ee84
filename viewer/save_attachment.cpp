#include "viewer/save_attachment.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "platform/file_system.h"

using namespace platform;

namespace {

constexpr uint32_t kCopyPiece = 4096;

// The part of `name` after its last "\" or "/".
std::u16string_view LastComponent(std::u16string_view name) {
  const std::size_t separator = name.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? name : name.substr(separator + 1);
}

// The extension starts at the last "." that is not the name's first unit.
std::size_t ExtensionStart(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos || dot == 0 ? name.size() : dot;
}

FixedText<16> CopyTag(int copyNumber) {
  FixedText<16> tag;
  if (copyNumber < 2) return tag;
  char digits[12];
  std::snprintf(digits, sizeof digits, "%d", copyNumber);
  tag.Assign(u" (");
  tag.Append(AsciiToUtf16(digits));
  tag.Append(u")");
  return tag;
}

bool FolderExists() {
  FixedText<64> pattern;
  pattern.Assign(kAttachmentFolder);
  pattern.Append(u"*");
  FindData first;
  return FileListing::FindFirst(pattern.CStr(), first).IsOpen();
}

bool IsTaken(std::span<const AttachmentPath> taken, const AttachmentPath& path) {
  return std::any_of(taken.begin(), taken.end(), [&](const AttachmentPath& t) { return t.View() == path.View(); });
}

// A new file at `path`, or this run's own earlier copy there emptied; never
// a file the program did not make.
File CreateCopyFile(const AttachmentCopies& copies, const AttachmentPath& path, bool& isNew) {
  isNew = false;
  if (copies.Contains(path.View())) return File::Create(path.CStr(), FileAccess::Write, 0, FileCreation::CreateAlways);
  File file = File::Create(path.CStr(), FileAccess::Write, 0, FileCreation::CreateNew);
  isNew = file.IsOpen();
  return file;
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

bool ListedAttachmentName(const char16_t* fileName, std::u16string_view& name) {
  name = {};
  if (fileName == nullptr) return false;
  const std::u16string_view last = LastComponent(fileName);
  if (last.empty() || last == u"." || last == u"..") return false;
  name = last;
  return true;
}

bool BuildAttachmentPath(std::u16string_view name, int copyNumber, AttachmentPath& path) {
  path.Clear();
  const std::size_t folderUnits = std::u16string_view(kAttachmentFolder).size();
  const std::size_t room = AttachmentPath::capacity - 1 - folderUnits;
  const std::size_t extension = ExtensionStart(name);
  const FixedText<16> tag = CopyTag(copyNumber);
  std::u16string tail(tag.View());
  tail += name.substr(extension);
  FixedText<260> stored;
  // A name whose extension alone is too long is cut as a whole.
  if (!StorableFileName(name.substr(0, extension), tail, room, stored) &&
      !StorableFileName(name, tag.View(), room, stored))
    return false;
  path.Assign(kAttachmentFolder);
  path.Append(stored.View());
  return true;
}

int SaveAttachment(AttachmentCopies& copies, MapiAttach* attachment, std::u16string_view name,
                   std::span<const AttachmentPath> taken, AttachmentPath& saved) {
  saved.Clear();
  if (attachment == nullptr || !attachment->IsOpen() || name.empty()) return 0;
  Stream contents;
  if (!Succeeded(attachment->OpenProperty(PR_ATTACH_DATA_BIN, IID_IStream, 0, MAPI_MODIFY, contents))) return 0;
  if (!FolderExists()) return 0;
  for (int copyNumber = 1; copyNumber <= kMaxCopyNumber; ++copyNumber) {
    AttachmentPath path;
    if (!BuildAttachmentPath(name, copyNumber, path)) return 0;
    if (IsTaken(taken, path)) continue;
    bool isNew = false;
    File copy = CreateCopyFile(copies, path, isNew);
    if (!copy.IsOpen()) continue;  // a name already in use
    // A file this run created is removed at the end even when its copy broke off.
    if (isNew) copies.Remember(path.View());
    if (!CopyStream(contents, copy)) return 0;
    saved = path;
    return 1;
  }
  return 0;
}

#pragma once
// The device's file system: directory listings and files, by device path.
//
// Device paths are UTF-16 texts with "\" between components; "\" alone is the
// root. Every object here is released when it goes out of scope (FindClose,
// CloseHandle).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/text.h"
#include "platform/time.h"

namespace platform {

inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeNormal = 0x80;

// An entry's name as a listing hands it out. The file system holds a name as
// bytes, which base/host_name_units.h reads as the units of the name; the
// UTF-16 name is made from them when first asked for, so a name that is only
// tested where it lies is never converted.
class ListedName {
 public:
  static constexpr std::size_t capacity = 260;  // units of the name, terminator included

  // The name in UTF-16: at most capacity - 1 units, zero-terminated.
  std::u16string_view View() const;
  const char16_t* CStr() const { return View().data(); }

  // The bytes the file system holds the name under, at most capacity - 1.
  std::span<const unsigned char> Stored() const { return {bytes_, byteCount_}; }

  // The backend's: holds `bytes`, cut to capacity - 1, as the name.
  void SetStored(std::span<const unsigned char> bytes) {
    byteCount_ = bytes.size() < capacity - 1 ? bytes.size() : capacity - 1;
    std::memcpy(bytes_, bytes.data(), byteCount_);
    converted_ = false;
  }

 private:
  unsigned char bytes_[capacity - 1] = {};
  std::size_t byteCount_ = 0;
  mutable FixedText<capacity> units_;
  mutable std::size_t unitCount_ = 0;
  mutable bool converted_ = false;
};

// One entry of a directory listing (the part of WIN32_FIND_DATA the program uses).
struct FindData {
  uint32_t attributes = 0;  // kFileAttributeDirectory for a directory
  ListedName fileName;      // the entry's name, without its directory
};

struct ListingState;  // the backend's

// A directory listing (FindFirstFileW / FindNextFileW / FindClose).
// Entries come in a fixed order; "." and ".." are listed too. A symbolic
// link is listed as a file, whatever it points at.
class FileListing {
 public:
  // Starts a listing of `pattern`, a directory path ending in "\" followed by
  // "*". On success `first` holds the first entry. IsOpen() is false when the
  // directory cannot be listed.
  static FileListing FindFirst(const char16_t* pattern, FindData& first);

  // Moves to the next entry; false when there is none, or on any error.
  bool FindNext(FindData& entry);

  bool IsOpen() const { return state_ != nullptr; }

  FileListing();
  FileListing(FileListing&&) noexcept;
  FileListing& operator=(FileListing&&) noexcept;
  ~FileListing();

 private:
  std::unique_ptr<ListingState> state_;
};

enum class FileAccess { Read, Write };

// Share modes: recorded for the platform's sake; the host does not lock.
inline constexpr uint32_t kFileShareRead = 1;
inline constexpr uint32_t kFileShareWrite = 2;

enum class FileCreation {
  OpenExisting,  // fail when the file does not exist
  OpenAlways,    // create when missing, keep the content when present
  CreateAlways,  // create, or empty an existing file
  CreateNew,     // create; fail when anything of that name exists
};

struct FileState;  // the backend's

// An open file (CreateFileW, ReadFile, WriteFile, GetFileSize, GetFileTime,
// CloseHandle). Only regular files open: a directory, FIFO, socket or device
// node of that name does not. Writing or creating never goes through a
// symbolic link; reading follows one only to a file inside the device.
class File {
 public:
  static File Create(const char16_t* path, FileAccess access, uint32_t shareMode, FileCreation creation);

  bool IsOpen() const { return state_ != nullptr; }

  // Reads up to buffer.size() bytes at the file position; the count read
  // (0 at the end), or nothing on error.
  std::optional<std::size_t> Read(std::span<std::byte> buffer);

  // Writes all of `bytes` at the file position; false on error.
  bool Write(std::span<const std::byte> bytes);

  // Moves the file position to `offset` from the start.
  bool Seek(uint64_t offset);

  std::optional<uint64_t> Size() const;
  std::optional<FileTime> LastWriteTime() const;  // UTC

  File();
  File(File&&) noexcept;
  File& operator=(File&&) noexcept;
  ~File();

 private:
  std::unique_ptr<FileState> state_;
};

// The name under which the file system holds a file called `name` followed
// by `tail` (a part the cut never touches, such as an extension), written to
// `stored`. Characters a name cannot hold get the file system's stand-ins,
// which it maps back losslessly; `name` is cut by whole characters until the
// whole fits both the file system's name length and `maxUnits`. False, with
// `stored` empty, when even `tail` alone does not fit.
bool StorableFileName(std::u16string_view name, std::u16string_view tail, std::size_t maxUnits, FixedText<260>& stored);

// Removes a file (DeleteFileW); false when it cannot.
bool DeleteFile(const char16_t* path);

}  // namespace platform

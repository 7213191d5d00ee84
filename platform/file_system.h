#pragma once
// The device's file system: directory listings and files, by device path.
//
// Device paths are UTF-16 texts with "\" between components; "\" alone is the
// root. Every object here is released when it goes out of scope (FindClose,
// CloseHandle).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/text.h"
#include "platform/time.h"

namespace platform {

inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeNormal = 0x80;

// One entry of a directory listing (the part of WIN32_FIND_DATA the program uses).
struct FindData {
  uint32_t attributes = 0;  // kFileAttributeDirectory for a directory
  FixedText<260> fileName;  // the entry's name, without its directory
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

#pragma once
// Reading a whole small file that the user hands over (device.json, a
// fixture) without trusting what it is: only a regular file is read, a FIFO
// or a device node is refused without waiting on it, and a file larger than
// the limit is refused instead of filling memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

enum class FileReadFault { Missing, NotRegular, TooLarge, Unreadable };

struct FileReadResult {
  std::optional<std::string> bytes;  // the file's bytes, when it was read
  FileReadFault fault = FileReadFault::Unreadable;
  std::string message;  // why not, in a few words ("not a regular file")
};

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace host

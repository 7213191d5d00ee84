/*
 * Reads a file whole into memory within a byte limit. ReadRegularFile opens the path, checks kind
 * and size on the open descriptor, then reads in blocks until the end; a failure leaves through
 * Fault, whose result has no bytes.
 */
#include "host/device_reader/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/unique_fd.h"

namespace host {

namespace {

FileReadResult Fault(FileReadFault fault, std::string message) {
  FileReadResult result;
  result.fault = fault;
  result.message = std::move(message);
  return result;
}

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) {
    const int cause = errno;
    // ENOTDIR means that a parent in the path is not a folder, so the file counts as missing too.
    return Fault(cause == ENOENT || cause == ENOTDIR ? FileReadFault::Missing : FileReadFault::Unreadable,
                 std::strerror(cause));
  }
  struct stat status {};
  // Asking the descriptor, not the path, ties the checks to the very file that is read, even if
  // the path is replaced meanwhile.
  if (::fstat(file.Get(), &status) != 0) return Fault(FileReadFault::Unreadable, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Fault(FileReadFault::NotRegular, "not a regular file");
  if (static_cast<std::size_t>(status.st_size) > maxBytes)
    return Fault(FileReadFault::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");

  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fault(FileReadFault::Unreadable, std::strerror(errno));
    if (got == 0) break;
    // The file may have grown since its size was checked, so the limit is tested again before each
    // append.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
      return Fault(FileReadFault::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  FileReadResult result;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace host

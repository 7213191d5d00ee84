#pragma once
// Where an import puts the files and folders it brings into the device's
// file system until its transaction commits: a folder `.import-PID` of the
// device folder, outside fs/, holding a tree laid out as fs/ is. Only when
// the store has committed is the tree moved into fs/, each new entry by one
// rename beneath fs/ that neither follows a link nor replaces anything. So
// an import that fails, is interrupted or is killed leaves fs/ as it was;
// the next import removes what such an import left behind, or finishes the
// moves of one that was killed after it had committed.
//
// Every path below fs/ is resolved beneath it without passing a link: an
// import writes through no link, whether it leads out of the device or not.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/unique_fd.h"

namespace host {

// What is at a path below fs/.
enum class DeviceEntry {
  Missing,  // nothing, or a folder on the way is missing
  Folder,
  Other,    // a file, a link or anything else of that name
  Blocked,  // a folder on the way is a link or no folder
};

// What is at `relative` below `fsRoot`, never following a link.
DeviceEntry LookAt(const std::filesystem::path& fsRoot, const std::filesystem::path& relative);

// Whether `pid`, the process id in the name of a staging place, is that of
// a process that has ended; false for anything that is no process id.
bool LeftByEndedProcess(std::string_view pid);

class FileStaging {
 public:
  explicit FileStaging(std::filesystem::path deviceRoot);
  ~FileStaging();  // takes away a staging place that was not moved into place
  FileStaging(const FileStaging&) = delete;
  FileStaging& operator=(const FileStaging&) = delete;

  // The staging folder standing for the folder `relative` below fs/, made
  // (with the folders above it) when missing. False, with `error`, when it
  // cannot be.
  bool MakeFolder(const std::filesystem::path& relative, std::string& error);

  // A new file at `relative` for writing, its folder made already; an
  // invalid descriptor, with errno set, when it cannot be made.
  UniqueFd CreateFile(const std::filesystem::path& relative);
  // A link at `relative` leading to `target`, made as it is, never followed.
  bool CreateLink(const std::filesystem::path& relative, const std::filesystem::path& target);
  // Gives the staged entry at `relative` the modification time `time`.
  void SetTime(const std::filesystem::path& relative, const struct timespec& time);

  // Moves everything staged into fs/ (the store has committed). False, with
  // `error`, when an entry could not be moved; what could be is.
  bool MoveIntoPlace(std::string& error);

  // Staging places left by imports that ended without removing theirs.
  // Called while the store's write lock is held, so no import but one that
  // has committed can be using one: the place of a process still running is
  // left alone.
  static void RemoveLeftovers(const std::filesystem::path& deviceRoot);

 private:
  bool Start(std::string& error);
  std::filesystem::path Place() const;

  std::filesystem::path deviceRoot_;
  std::string name_;     // of the place in the device folder
  bool started_ = false;
};

}  // namespace host

#pragma once
// The import side of finder-device: `import` into a device, and the
// `--import` groups of `create`.

#include <filesystem>
#include <string>
#include <vector>

#include "host/import/importers.h"

namespace finder_device {

// One format and the inputs read in it.
struct ImportGroup {
  const host::ImportFormat* format = nullptr;
  host::ImportOptions options;
  std::vector<std::filesystem::path> inputs;
};

// Reads the import option at argv[i] ("--to PATH", "--store NAME",
// "--folder NAME") into `group`'s options, moving i past its value. False
// when argv[i] is no import option. `error` is set when it is one without a
// value or one that `group`'s format does not take.
bool ReadImportOption(int argc, char** argv, int& i, ImportGroup& group, std::string& error);

// Imports every group into the device in `dir` in one transaction, printing
// each input's counts and each skipped item. 0 on success, 1 (with one line
// on standard error) when any input cannot be imported; the device is then
// as it was. Before anything is read, every input must be a regular file (or
// a folder, for a format that reads folders), and a device that is to get
// text messages and calls must have a phone.
// SIGINT and SIGTERM end it the same way, with one line naming the signal.
int RunImport(const std::filesystem::path& dir, const std::vector<ImportGroup>& groups);

// Puts back the device in `dir` after an import that was killed half-way
// (the store's transaction rolled back, staged files removed); as every
// import does first. 0 on success, 1 with one line otherwise.
int RestoreDevice(const std::filesystem::path& dir);

// Removes the staging devices `.NAME.importing-PID` that `create` left
// beside `dir` (NAME its name) when it was killed.
void RemoveAbandonedDevices(const std::filesystem::path& dir);

// The staging device `create` makes and imports into beside `dir`.
std::filesystem::path StagingDevice(const std::filesystem::path& dir);

}  // namespace finder_device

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
int RunImport(const std::filesystem::path& dir, const std::vector<ImportGroup>& groups);

}  // namespace finder_device

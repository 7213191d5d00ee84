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

// Reads "--to PATH", "--store NAME" or "--folder NAME" at argv[i] into
// `options` (moving i past the value). False when argv[i] is none of them;
// `error` is set when it is one without a value.
bool ReadImportOption(int argc, char** argv, int& i, host::ImportOptions& options, std::string& error);

// Imports every group into the device in `dir` in one transaction, printing
// each input's counts and each skipped item. 0 on success, 1 (with one line
// on standard error) when any input cannot be imported; the device is then
// as it was.
int RunImport(const std::filesystem::path& dir, const std::vector<ImportGroup>& groups);

}  // namespace finder_device

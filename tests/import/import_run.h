#pragma once
// Running finder-device and the command-line search of this build on
// devices made from the import samples.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace import_tests {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The path of a sample file or folder (tests/import/samples/NAME).
std::string Sample(const std::string& name);

// Runs the device tool with `arguments`, and with "NAME=value" entries of
// `environment` in its environment: by default a host in UTC, so that a new
// device's zone does not depend on the machine.
Outcome RunDeviceTool(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {"TZ=UTC"});

// Runs this edition's command-line search on `device`.
Outcome Search(const std::filesystem::path& device, const std::string& kind, const std::string& query);

// Every row of every table of the device's store.db as text: equal dumps
// are equal stores.
std::string DumpStore(const std::filesystem::path& device);

// The rows `sql` selects from the device's store.db, one line each, the
// columns separated by '|'.
std::string QueryStore(const std::filesystem::path& device, const std::string& sql);

// A device with the given fixture text made in `dir`/device; its path.
std::filesystem::path MakeDevice(const testing_support::TempDir& dir, const std::string& fixtureJson);

// The options file of the device's program, written with every option at
// its default but the content of text messages and mail searched too.
void SearchMessageContents(const std::filesystem::path& device);

}  // namespace import_tests

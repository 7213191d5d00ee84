#pragma once
// What the fuzz targets that write devices share: a check that stops the
// run when it fails, and a temporary folder for the devices.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

// A failed check ends the run as a crash would, so that libFuzzer keeps the input.
inline void Expect(bool holds) {
  if (!holds) std::abort();
}

// A new folder below /tmp named after the target, removed with what it holds
// at exit.
class FuzzFolder {
 public:
  explicit FuzzFolder(const std::string& target) {
    std::string pattern = "/tmp/fuzz-" + target + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace fuzzing
